#pragma once
// Writing check's report files: --junit FILE and --html FILE, each whole or not at all.

#include <string>

#include "arguments.h"
#include "check_report.h"
#include "io_result.h"

namespace parlex::cli {

// Whether the request asks for any report file: only then are findings gathered for one.
inline bool WantsReports(const Request& request) { return request.junit || request.html; }

// The current time in UTC as CheckReport::timestamp gives it.
std::string UtcTimestamp();

// Writes the report files the request names (none: nothing), each replaced only once it is
// complete; the first failure is the result.
IoResult WriteReports(const Request& request, const CheckReport& report);

}  // namespace parlex::cli
