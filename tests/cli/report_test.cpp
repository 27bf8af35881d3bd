// The report files of parlex-cli check, made from findings built here: the texts from outside
// they must hold safely, the links between findings, the JUnit schema, a real browser's view.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "html_report.h"
#include "junit_report.h"
#include "report_text.h"
#include "temp_folder.h"
#include "whole_file.h"

namespace parlex::cli {
namespace {

namespace fs = std::filesystem;

ReportFinding Found(std::string key, std::string check, std::vector<std::string> related = {}) {
    ReportFinding finding;
    finding.key = std::move(key);
    finding.check = std::move(check);
    finding.detail = "detail of " + finding.key;
    finding.source = "Cancel";
    finding.translation = "Abbrechen";
    finding.row = 1;
    finding.relatedKeys = std::move(related);
    return finding;
}

CheckReport OneFile(std::string file, std::vector<ReportFinding> findings) {
    CheckReport report{"en.lang", "2027-01-03T12:00:00", {}};
    DestinationReport& destination = report.destinations.emplace_back();
    destination.file = std::move(file);
    destination.checks = {"placeholders", "inconsistent", "untranslated"};
    destination.findings = std::move(findings);
    destination.counts.problems = destination.findings.size();
    return report;
}

// Texts a hostile or broken file may hold, each with what a report shows of it.
const std::string kHostileKey = "<script>alert('key')</script>";
const std::string kHostileText = "\"><img src=x onerror=alert(1)>&amp;\x01\x1b[31m";

TEST(ReportText, EveryTextBecomesCharactersAReportMayHold) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"Abbrechen \xD0\x9E\xD0\xBA \xE4\xB8\xAD", "Abbrechen \xD0\x9E\xD0\xBA \xE4\xB8\xAD"},  // kept
        {"a\xFF" "b\xC3", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},        // ill-formed UTF-8
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+FFFE, U+FFFF: no XML characters
        {"a\x01" "b\tc\x1b[31m", "a\\x01b\\x09c\\x1b[31m"},
        {"\xC2\x9B", "\\u009b"},  // a C1 control
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ReportText(c.text), c.shown);
    }
    EXPECT_EQ(HtmlText("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
}

TEST(HtmlReport, FindingsThatNameOtherKeysLinkToTheirFindings) {
    // "open" names "cancel" (found by the same check), "quit" (found by another) and "gone"
    // (no finding): links to the first two, the last as text.
    const CheckReport report = OneFile(
        "de.lang", {Found("cancel", "inconsistent", {"open"}), Found("quit", "placeholders"),
                    Found("open", "inconsistent", {"cancel", "quit", "gone"}), Found("cancel", "untranslated")});
    const std::string page = HtmlPage(report);
    EXPECT_NE(page.find("<tr id=\"f0-0\">"), std::string::npos);
    EXPECT_NE(page.find("See <a href=\"#f0-2\">open</a></div>"), std::string::npos) << page;
    EXPECT_NE(page.find("See <a href=\"#f0-0\">cancel</a>, <a href=\"#f0-1\">quit</a>, gone</div>"), std::string::npos)
        << page;
    // Grouped by check in the order of the checks: placeholders, then inconsistent.
    EXPECT_LT(page.find("<h3>placeholders (1)</h3>"), page.find("<h3>inconsistent (2)</h3>"));
    EXPECT_LT(page.find("<h3>inconsistent (2)</h3>"), page.find("<h3>untranslated (1)</h3>"));
}

TEST(HtmlReport, EveryTextFromOutsideIsEscaped) {
    ReportFinding finding = Found(kHostileKey, "placeholders", {kHostileKey});
    finding.source = kHostileText;
    finding.translation = kHostileText;
    finding.detail = kHostileText;
    const std::string page = HtmlPage(OneFile("<b>x</b>.lang", {finding}));
    for (const char* raw : {"<script>", "<img", "<b>", "\x01", "\x1b"}) EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;key&#39;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;&amp;amp;\\x01\\x1b[31m"), std::string::npos);
    // Nothing may run or be fetched even so.
    EXPECT_NE(page.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""), std::string::npos);
}

// Whether `document` is valid under the JUnit schema, by xmllint; the reason when not.
std::string SchemaErrors(const std::string& document) {
    test::TempFolder folder;
    const std::string path = folder.Write("report.xml", document);
    const test::ProgramOutcome outcome = test::RunProgram(XMLLINT, {"--noout", "--schema", JUNIT_XSD, path});
    return outcome.status == 0 ? "" : outcome.err + "(status " + std::to_string(outcome.status) + ")";
}

TEST(JunitReport, ASuitePerFileACasePerCheckAFailurePerFinding) {
    CheckReport report = OneFile("de.lang", {Found("a", "placeholders"), Found("b", "placeholders"), Found("c", "untranslated")});
    report.destinations.push_back(OneFile("fr.lang", {}).destinations[0]);
    const std::string xml = JunitXml(report);
    EXPECT_EQ(SchemaErrors(xml), "");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    const pugi::xml_node suites = document.child("testsuites");
    EXPECT_EQ(suites.attribute("tests").as_int(), 6);
    EXPECT_EQ(suites.attribute("failures").as_int(), 2);
    std::vector<std::string> seen;
    for (const pugi::xml_node suite : suites.children("testsuite")) {
        for (const pugi::xml_node testCase : suite.children("testcase")) {
            std::string line = std::string(suite.attribute("name").value()) + " " + testCase.attribute("name").value() +
                               " " + testCase.attribute("classname").value();
            for (const pugi::xml_node failure : testCase.children("failure"))
                line += std::string(" [") + failure.attribute("message").value() + "]";
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "de.lang placeholders de.lang [a: detail of a] [b: detail of b]",
                        "de.lang inconsistent de.lang",
                        "de.lang untranslated de.lang [c: detail of c]",
                        "fr.lang placeholders fr.lang",
                        "fr.lang inconsistent fr.lang",
                        "fr.lang untranslated fr.lang",
                    }));
    EXPECT_EQ(std::string(suites.child("testsuite").find_child_by_attribute("testcase", "name", "untranslated")
                              .child("failure").text().get()),
              "row 1\nsource: Cancel\ntranslation: Abbrechen");
}

TEST(JunitReport, AnyTextOfTheFilesStaysValidXml) {
    ReportFinding finding = Found(kHostileKey + "\xFF", "placeholders");
    finding.translation = kHostileText + "\xEF\xBF\xBF";
    finding.detail = "\x02";
    const std::string xml = JunitXml(OneFile("\x01" "de\xC3.lang", {finding}));
    EXPECT_EQ(SchemaErrors(xml), "");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    const pugi::xml_node failure = document.child("testsuites").child("testsuite").child("testcase").child("failure");
    EXPECT_EQ(std::string(failure.attribute("message").value()), kHostileKey + "\xEF\xBF\xBD: \\x02");
}

// The page as a real browser reads it: Debian's chromium, headless. Its document, after
// parsing, holds the hostile texts as text and no element of theirs. (To look at a page by
// eye, scripts/report-screenshot takes a screenshot of it.)
TEST(HtmlReport, ABrowserShowsTheHostileTextsAsText) {
    const char* browser = "/usr/bin/chromium";
    if (!fs::exists(browser)) GTEST_SKIP() << "Debian's chromium is not installed (apt-get install chromium)";
    ReportFinding finding = Found(kHostileKey, "placeholders", {"other"});
    finding.translation = kHostileText;
    const CheckReport report = OneFile("de.lang", {finding, Found("other", "placeholders")});
    test::TempFolder folder;
    const std::string page = folder.Write("report.html", HtmlPage(report));
    const test::ProgramOutcome outcome = test::RunProgram(
        browser, {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + (folder / "profile"),
                  "--dump-dom", "file://" + page},
        test::ChildLimits::SecondsLimit(60));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string& dom = outcome.out;
    EXPECT_NE(dom.find("<h3>placeholders (2)</h3>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("&lt;script&gt;alert('key')&lt;/script&gt;"), std::string::npos) << dom;
    EXPECT_NE(dom.find("\"&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("<img"), std::string::npos);
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    EXPECT_NE(dom.find("<a href=\"#f0-1\">other</a>"), std::string::npos);
}

}  // namespace
}  // namespace parlex::cli
