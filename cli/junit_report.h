#pragma once
// parlex-cli check --junit FILE: the findings as JUnit XML, which CI servers show as test
// results. One <testsuite> per destination, named by the file; in it one <testcase> per check
// (name: the check, classname: the file), and in a test case one <failure> per finding
// (message "KEY: DETAIL", type the check, the row and both texts as its text). The structure is
// the one tests/cli/junit.xsd describes.

#include <string>

#include "check_report.h"

namespace parlex::cli {

// The whole document, UTF-8; every text from the files is made fit for XML (report_text.h).
std::string JunitXml(const CheckReport& report);

}  // namespace parlex::cli
