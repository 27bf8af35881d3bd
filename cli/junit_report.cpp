/*
 * Turns a check report into an XML tree with pugixml and saves that tree as a string. JunitXml
 * creates the root, lets AppendSuite add one suite per destination, and sums up tests, failures
 * and seconds on the way, so the root's totals are set only after the last suite. Texts from the
 * report pass through ReportText before they enter the tree; the markup characters in them are
 * escaped by pugixml when it saves.
 */
#include "junit_report.h"

#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "report_text.h"

namespace parlex::cli {
namespace {

// Three decimals, so 1.5 becomes "1.500" and anything below half a millisecond "0.000".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// Appends without looking for an attribute of the same name, so a name may be set only once on a
// node. Attributes appear in the order of the calls.
void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    node.append_attribute(name).set_value(value.c_str());
}

void SetAttribute(pugi::xml_node node, const char* name, std::size_t value) {
    SetAttribute(node, name, std::to_string(value));
}

// A row of 0 means that no row is known, and its line is left out. Otherwise the text has three
// parts, such as "row 12", "source: Save" and "translation: Speichern", each starting on its own
// line.
std::string FailureText(const ReportFinding& finding) {
    std::string text;
    if (finding.row > 0) text += "row " + std::to_string(finding.row) + "\n";
    text += "source: " + ReportText(finding.source) + "\ntranslation: " + ReportText(finding.translation);
    return text;
}

// Appends the suite of `destination`; returns its number of failed test cases.
std::size_t AppendSuite(pugi::xml_node suites, const DestinationReport& destination, std::size_t id,
                        const std::string& timestamp) {
    // Holds pointers into destination.findings, which must not change while the suite is built.
    std::map<std::string, std::vector<const ReportFinding*>> byCheck;
    for (const ReportFinding& finding : destination.findings) byCheck[finding.check].push_back(&finding);
    std::size_t failed = 0;
    // Counts failed checks, not findings: three findings of one check among five checks give tests
    // 5 and failures 1, though three failure elements follow.
    for (const std::string& check : destination.checks) failed += byCheck.contains(check) ? 1 : 0;

    const std::string file = ReportText(destination.file);
    pugi::xml_node suite = suites.append_child("testsuite");
    SetAttribute(suite, "name", file);
    SetAttribute(suite, "id", id);
    SetAttribute(suite, "tests", destination.checks.size());
    SetAttribute(suite, "failures", failed);
    SetAttribute(suite, "errors", std::size_t{0});
    SetAttribute(suite, "skipped", std::size_t{0});
    SetAttribute(suite, "time", Seconds(destination.seconds));
    SetAttribute(suite, "timestamp", timestamp);
    for (const std::string& check : destination.checks) {
        pugi::xml_node testCase = suite.append_child("testcase");
        SetAttribute(testCase, "name", check);
        SetAttribute(testCase, "classname", file);
        SetAttribute(testCase, "time", Seconds(0));
        // For a check without findings the operator adds an empty list, so the test case stays
        // without a failure and counts as passed. The count above is taken before such lists are
        // added.
        for (const ReportFinding* finding : byCheck[check]) {
            pugi::xml_node failure = testCase.append_child("failure");
            SetAttribute(failure, "message", ReportText(finding->key) + ": " + ReportText(finding->detail));
            SetAttribute(failure, "type", check);
            failure.append_child(pugi::node_pcdata).set_value(FailureText(*finding).c_str());
        }
    }
    return failed;
}

}  // namespace

std::string JunitXml(const CheckReport& report) {
    pugi::xml_document document;
    // Added by hand because the declaration pugixml writes on its own names no encoding.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node suites = document.append_child("testsuites");
    SetAttribute(suites, "name", "parlex-cli check " + ReportText(report.source));
    std::size_t tests = 0, failures = 0;
    double seconds = 0;
    for (std::size_t i = 0; i < report.destinations.size(); ++i) {
        failures += AppendSuite(suites, report.destinations[i], i, report.timestamp);
        // Each check of each destination is a test: two destinations with five checks each make
        // 10.
        tests += report.destinations[i].checks.size();
        seconds += report.destinations[i].seconds;
    }
    SetAttribute(suites, "tests", tests);
    SetAttribute(suites, "failures", failures);
    SetAttribute(suites, "errors", std::size_t{0});
    SetAttribute(suites, "time", Seconds(seconds));
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

}  // namespace parlex::cli
