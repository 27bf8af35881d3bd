/*
 * Writes each requested report as one complete string through an output file that is committed
 * last.
 */
#include "report_files.h"

#include "html_report.h"
#include "junit_report.h"
#include "output_file.h"
#include "platform.h"

namespace parlex::cli {
namespace {

IoResult WriteWhole(const std::string& path, const std::string& bytes) {
    exchange::OutputFile file;
    if (IoResult opened = file.Open(path); !opened.ok()) return opened;
    file.Append(bytes);
    return file.Commit();
}

}  // namespace

std::string UtcTimestamp() { return detail::UtcNowText("%Y-%m-%dT%H:%M:%S"); }

// JUnit goes first: if it fails, the HTML page is not tried; if the page fails, the JUnit file is
// already in place.
IoResult WriteReports(const Request& request, const CheckReport& report) {
    if (request.junit)
        if (IoResult written = WriteWhole(*request.junit, JunitXml(report)); !written.ok()) return written;
    if (request.html)
        if (IoResult written = WriteWhole(*request.html, HtmlPage(report)); !written.ok()) return written;
    return {};
}

}  // namespace parlex::cli
