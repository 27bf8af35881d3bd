#pragma once
// parlex-cli check --junit FILE: the findings as JUnit XML, which CI servers show as test
// results. One <testsuite> per destination, named by the file; in it one <testcase> per check
// (name: the check, classname: the file), and in a test case one <failure> per finding
// (message "KEY: DETAIL", type the check, the row and both texts as its text). A suite's time
// is the reading and checking of its destination, the root's their sum (destinations checked
// at once overlap), a case's 0: the checks run row by row together. The structure is the one
// tests/cli/junit.xsd describes.

#include <string>

#include "check_report.h"

namespace parlex::cli {

// The whole document, UTF-8; every text from the files is made fit for XML (report_text.h).
std::string JunitXml(const CheckReport& report);

}  // namespace parlex::cli
