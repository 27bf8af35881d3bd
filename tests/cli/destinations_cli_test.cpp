// parlex-cli stats and check over several destinations, and check's report files, run as
// built on files in a temporary folder.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"
#include "whole_file.h"

namespace {

using parlex::test::ProgramOutcome;
using parlex::test::ReadAll;
using parlex::test::RunProgram;

// A Western source; "générosité" is one word in its code page. The German texts are no wider
// on screen than too-wide allows, so that German has no findings.
const std::string kSource = "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\nopen=&Open %s...\r\n"
                            "save=Save the g\xE9n\xE9rosit\xE9\r\nquit=Quit\r\n";
// A hex escape takes in every hex digit that follows, so the literal ends after \xD6 and "ffnen"
// starts a new one; joined, the f's would become part of the escape.
const std::string kGerman = "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\nopen=&\xD6" "ffnen %s...\r\n"
                            "save=Speichern\r\nquit=Ende\r\n";
// &Открыть... without its %s, save empty, quit absent, old obsolete: in CP1251.
const std::string kRussian = "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\nopen=&\xCE\xF2\xEA\xF0\xFB\xF2\xFC...\r\n"
                             "save=\r\nold=\xD1\xF2\xE0\xF0\xEE\xE5\r\n";
// quit is there but empty, so it counts as untranslated and not as missing. With no other finding,
// this file tests the untranslated limit on its own.
const std::string kFrench = "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\nopen=&Ouvrir %s...\r\n"
                            "save=Enregistrer\r\nquit=\r\n";

// Line ends are dropped, a last line without one still counts, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at runs of blanks, so the padding of a table's columns does not matter. A path with a
// blank in it would fall apart into several fields.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// The files are written by member initializers, which run after the base class is constructed and
// before SetUp, so the folder must exist by then. GoogleTest builds a new fixture for each test,
// so no test sees another's files.
class DestinationsCliTest : public parlex::test::TempFolderTest {
protected:
    ProgramOutcome Run(const std::vector<std::string>& args) const { return RunProgram(PARLEX_CLI, args); }

    const std::string source_ = Write("en.lang", kSource);
    const std::string de_ = Write("de.lang", kGerman);
    const std::string ru_ = Write("ru.lang", kRussian);
    const std::string fr_ = Write("fr.lang", kFrench);
};

TEST_F(DestinationsCliTest, StatsPrintsARowPerDestinationAndTheirTotal) {
    const ProgramOutcome outcome = Run({"stats", source_, de_, ru_, fr_});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // For ru, INTL_CHARSET and open are translated (the lost %s does not matter here), while the
    // empty save and the absent quit make 2 untranslated, 1 of them missing: 2 of 4 is 50 percent.
    // Words are those of the source: 2 for open, and 3 + 1 for save and quit. The obsolete key is
    // not an entry. The total is 9 of 12, so 75.
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(outcome.out)) rows.push_back(Fields(line));
    // Words of the source: open 2, save 3, quit 1; INTL_CHARSET counts as an entry, not as words.
    const std::vector<std::vector<std::string>> expected{
        {"file", "entries", "translated", "untranslated", "missing", "percent", "words-translated", "words-untranslated"},
        {de_, "4", "4", "0", "0", "100", "6", "0"},
        {ru_, "4", "2", "2", "1", "50", "2", "4"},
        {fr_, "4", "3", "1", "0", "75", "5", "1"},
        {"total", "12", "9", "3", "1", "75", "13", "5"},
    };
    EXPECT_EQ(rows, expected);
    // The columns line up: every line is as long as the header.
    for (const std::string& line : Lines(outcome.out)) EXPECT_EQ(line.size(), Lines(outcome.out)[0].size()) << line;
}

TEST_F(DestinationsCliTest, CheckPrefixesEachFileFindingsAndSumsUp) {
    const ProgramOutcome outcome = Run({"check", source_, de_, ru_, fr_});
    // Findings come in the order of the files given, then of the source's keys, with keys the
    // source lacks at the end. German has no findings and so no line.
    EXPECT_EQ(outcome.out, ru_ + "\topen\tplaceholders\t%s missing in the translation\n" +
                               ru_ + "\tsave\tuntranslated\tthe translation is empty\n" +
                               ru_ + "\tquit\tmissing\tthe destination file has no such key\n" +
                               ru_ + "\told\tobsolete\tthe source has no such key\n" +
                               fr_ + "\tquit\tuntranslated\tthe translation is empty\n");
    // The summary goes to stderr, apart from the findings, and names clean files too. The 2
    // problems of ru are the placeholder and the obsolete key. Here a missing key is not also
    // untranslated, unlike in stats, where ru has 2 untranslated with the missing one among them.
    EXPECT_EQ(outcome.err, "parlex-cli: " + de_ + ": 0 problems, 0 untranslated, 0 missing\n" +
                               "parlex-cli: " + ru_ + ": 2 problems, 1 untranslated, 1 missing\n" +
                               "parlex-cli: " + fr_ + ": 0 problems, 1 untranslated, 0 missing\n" +
                               "parlex-cli: 3 destinations: 2 problems, 2 untranslated, 1 missing\n");
    // The status comes from ru's problems: untranslated texts alone leave it at 0 when no limit is
    // given.
    EXPECT_EQ(outcome.status, 1);

    const ProgramOutcome json = Run({"check", source_, de_, ru_, fr_, "--json"});
    const nlohmann::ordered_json findings = nlohmann::ordered_json::parse(json.out);
    // Stops the test here when the count differs, as the indexes 0 and 4 below would be out of
    // range.
    ASSERT_EQ(findings.size(), 5u);
    // ordered_json compares members in their order, so the order of the fields is tested too. The
    // row counts entries, not lines of the file: INTL_CHARSET is 1, open is 2. The path is put
    // into the JSON text as it is, so it must hold no quote or backslash.
    EXPECT_EQ(findings[0], nlohmann::ordered_json::parse(R"({"file": ")" + ru_ + R"(", "key": "open",
        "check": "placeholders", "detail": "%s missing in the translation", "row": 2})"));
    EXPECT_EQ(findings[4]["file"], fr_);
}

TEST_F(DestinationsCliTest, MaxUntranslatedHoldsForEachDestination) {
    const std::string fr2 = Write("fr2.lang", kFrench);  // one untranslated each, two in all
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // With limit 1 the run passes although the files have 2 untranslated in all, since each has
    // only 1. Limit 0 fails as 1 is above it. A generous limit does not excuse problems of another
    // kind, as the last case shows.
    const Case cases[] = {
        {{"check", source_, de_, fr_, fr2}, 0},
        {{"check", source_, de_, fr_, fr2, "--max-untranslated", "1"}, 0},
        {{"check", source_, de_, fr_, fr2, "--max-untranslated", "0"}, 1},
        {{"check", source_, fr_, ru_, "--max-untranslated", "9"}, 1},  // ru's problems
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(Run(c.args).status, c.status);
    }
}

TEST_F(DestinationsCliTest, TheOrderGivenHoldsWhateverTheWorkers) {
    std::vector<std::string> args{"check", source_};
    // Files 0, 3 and 6 are Russian and the other six French, so that neighbours differ in their
    // findings and a swap of two results would show.
    for (int i = 0; i < 9; ++i) args.push_back(Write("d" + std::to_string(i) + ".lang", i % 3 == 0 ? kRussian : kFrench));
    ProgramOutcome first;
    // One worker, fewer workers than the nine files, and more workers than files.
    for (const char* jobs : {"1", "3", "16"}) {
        // A fresh copy for each round, so that the --jobs options do not pile up.
        std::vector<std::string> withJobs = args;
        withJobs.insert(withJobs.end(), {"--jobs", jobs});
        const ProgramOutcome outcome = Run(withJobs);
        // A status of -1 marks that no outcome is stored yet. The first round becomes the
        // reference for the later ones, and only its own content is checked.
        if (first.status == -1) {
            first = outcome;
            // Four findings for each of the 3 Russian files and one for each of the 6 French: 18
            // lines.
            ASSERT_EQ(Lines(outcome.out).size(), 4u * 3 + 6);
            EXPECT_EQ(Lines(outcome.out).back().substr(0, args.back().size()), args.back());
            continue;
        }
        EXPECT_EQ(outcome.out, first.out) << jobs;
        EXPECT_EQ(outcome.err, first.err) << jobs;
        EXPECT_EQ(outcome.status, first.status) << jobs;
    }
}

TEST_F(DestinationsCliTest, AnUnreadableDestinationFailsTheRunBeforeAnythingIsPrinted) {
    const std::string missing = Path("none.lang");
    for (const std::string command : {"stats", "check"}) {
        SCOPED_TRACE(command);
        // The file that cannot be read stands between two good ones, so output written file by
        // file would already show de_'s rows or summary.
        std::vector<std::string> args{command, source_, de_, missing, fr_};
        // Only check takes the report options; stats refuses them, which would hide the error this
        // test is after.
        if (command == "check") args.insert(args.end(), {"--junit", Path("r.xml"), "--html", Path("r.html")});
        const ProgramOutcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "parlex-cli: cannot read " + missing + ": No such file or directory\n");
    }
    EXPECT_FALSE(std::filesystem::exists(Path("r.xml")));
    EXPECT_FALSE(std::filesystem::exists(Path("r.html")));
}

TEST_F(DestinationsCliTest, ReportFilesThatWouldLoseAFileAreRefused) {
    // A report may not replace a destination or the source, not even when the path is spelt
    // differently (/./), nor may both reports share one path. An empty name, an absent value, a
    // repeated option and a report asked of stats are refused as well.
    const std::vector<std::vector<std::string>> cases{
        {"check", source_, de_, "--junit", de_},
        {"check", source_, de_, ru_, "--html", source_},
        {"check", source_, de_, "--html", dir_ + "/./de.lang"},
        {"check", source_, de_, "--junit", Path("r"), "--html", Path("r")},
        {"check", source_, de_, "--junit", ""},
        {"check", source_, de_, "--html"},
        {"check", source_, de_, "--junit", Path("a"), "--junit", Path("b")},
        {"stats", source_, de_, "--junit", Path("r")},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const ProgramOutcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        // One line of error, so neither a second message nor a summary follows.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    // The inputs must be unchanged to the byte, with their CRLF line ends and code page bytes.
    EXPECT_EQ(ReadAll(de_), kGerman);
    EXPECT_EQ(ReadAll(source_), kSource);
    EXPECT_FALSE(std::filesystem::exists(Path("r")));
}

TEST_F(DestinationsCliTest, ReportsHoldEveryDestinationInUtf8) {
    const std::string junit = Path("r.xml"), html = Path("r.html");
    const ProgramOutcome outcome = Run({"check", source_, de_, ru_, fr_, "--junit", junit, "--html", html});
    EXPECT_EQ(outcome.status, 1);
    // The schema check covers the structure; pugixml below only needs well-formed XML.
    const ProgramOutcome valid = RunProgram(XMLLINT, {"--noout", "--schema", JUNIT_XSD, junit});
    EXPECT_EQ(valid.status, 0) << valid.err;

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(junit.c_str()));
    std::vector<std::string> suites;
    for (const pugi::xml_node suite : document.child("testsuites").children("testsuite"))
        suites.push_back(suite.attribute("name").value() + std::string(" ") + suite.attribute("failures").value());
    // Each finding is a failure, whether or not it affects the exit status: ru has its
    // placeholder, empty, missing and obsolete keys, which makes 4, and fr its one empty text.
    EXPECT_EQ(suites, (std::vector<std::string>{de_ + " 0", ru_ + " 4", fr_ + " 1"}));
    // XPath counts from 1, so the second suite is ru's. If nothing matches, pugixml gives a null
    // node whose attributes and text read as empty, and the expectations fail without a crash.
    const pugi::xml_node failure = document.select_node("//testsuite[2]/testcase[@name='placeholders']/failure").node();
    EXPECT_EQ(std::string(failure.attribute("message").value()), "open: %s missing in the translation");
    EXPECT_EQ(std::string(failure.text().get()), "row 2\nsource: &Open %s...\ntranslation: &Открыть...");

    const std::string page = ReadAll(html);
    // The page escapes & as &amp;. The accented source word and the obsolete key's text show that
    // both code pages were converted.
    for (const char* shown : {"&amp;Открыть...", "&amp;Open %s...", "Save the générosité", "Старое"})
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
}

// The checks across rows, run on each destination of its own: a clash in German and none in
// French; the checks not run (skipped, or without a glossary) are no test cases of a report.
TEST_F(DestinationsCliTest, ChecksAcrossRowsRunOnEachDestination) {
    const std::string source = Write("menu-en.lang", "[Quillon]\r\nMENU_OPEN=&Open\r\nMENU_PRINT=&Print\r\n");
    // &Datei and &Drucken both claim D, while the source has O and P and the French file O and I.
    // Both keys match the group pattern, so they are compared with each other.
    const std::string de = Write("menu-de.lang", "[Quillon]\r\nMENU_OPEN=&Datei\r\nMENU_PRINT=&Drucken\r\n");
    const std::string fr = Write("menu-fr.lang", "[Quillon]\r\nMENU_OPEN=&Ouvrir\r\nMENU_PRINT=&Imprimer\r\n");
    const std::string junit = Path("r.xml"), html = Path("r.html");
    const ProgramOutcome outcome = Run({"check", source, de, fr, "--json", "--accelerator-group", "^(MENU)_", "--skip",
                                        "too-wide", "--junit", junit, "--html", html});
    EXPECT_EQ(outcome.status, 1);
    const nlohmann::ordered_json findings = nlohmann::ordered_json::parse(outcome.out);
    ASSERT_EQ(findings.size(), 2u) << outcome.out;
    // A clash is reported once for each key involved, each finding naming the other key as
    // related.
    for (const auto& [finding, key, related] : {std::tuple{findings[0], "MENU_OPEN", "MENU_PRINT"},
                                                std::tuple{findings[1], "MENU_PRINT", "MENU_OPEN"}}) {
        EXPECT_EQ(finding["file"], de);
        EXPECT_EQ(finding["key"], key);
        EXPECT_EQ(finding["check"], "accelerator-clash");
        EXPECT_EQ(finding["related"], nlohmann::ordered_json::array({related}));
    }

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(junit.c_str()));
    // The French suite must list accelerator-clash as well, although nothing was found there: a
    // check that ran is a test case even without failures.
    for (const pugi::xml_node suite : document.child("testsuites").children("testsuite")) {
        std::vector<std::string> cases;
        for (const pugi::xml_node testCase : suite.children("testcase")) cases.push_back(testCase.attribute("name").value());
        SCOPED_TRACE(suite.attribute("name").value());
        EXPECT_NE(std::find(cases.begin(), cases.end(), "accelerator-clash"), cases.end());
        EXPECT_NE(std::find(cases.begin(), cases.end(), "placeholders"), cases.end());
        for (const char* absent : {"too-wide", "glossary"})
            EXPECT_EQ(std::find(cases.begin(), cases.end(), absent), cases.end()) << absent;
    }
    // Each clash links to the other key's finding.
    const std::string page = ReadAll(html);
    EXPECT_NE(page.find("See <a href=\"#"), std::string::npos);
    EXPECT_NE(page.find(">MENU_PRINT</a>"), std::string::npos);
}

TEST_F(DestinationsCliTest, AFailedWriteOfTheFindingsExitsTwoWithoutSummaryNorReport) {
    // On Linux, /dev/full opens normally but fails each write with "no space left", which stands
    // in for a full disk.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    // The descriptor becomes the child's standard output, while stderr is still captured for the
    // checks below.
    const ProgramOutcome outcome = RunProgram(PARLEX_CLI, {"check", source_, ru_, fr_, "--html", Path("r.html")},
                                              parlex::test::ChildLimits::None(), full);
    ::close(full);
    EXPECT_EQ(outcome.status, 2);
    // ru has problems, so a summary would contain this word.
    EXPECT_EQ(outcome.err.find("problems"), std::string::npos) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(Path("r.html")));
}

TEST_F(DestinationsCliTest, AReportThatCannotBeWrittenFailsTheRun) {
    // The folder does not exist, so the file cannot be created.
    const std::string junit = Path("no-folder/r.xml");
    // Neither run has a problem or a limit to break, so the status 2 comes from the report alone.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check", source_, de_, "--junit", junit},
                                                  std::vector<std::string>{"check", source_, de_, fr_, "--html", junit}}) {
        const ProgramOutcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2);
        // rfind with position 0 tests for a prefix; the system's reason after the path is left
        // open.
        EXPECT_EQ(outcome.err.rfind("parlex-cli: cannot write " + junit, 0), 0u) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

// Spelling: each destination with the dictionary its own name asks for (Debian's de_DE and
// ru_RU), "Dattei" and "удолось" (CP1251) the misspellings.
class DestinationsSpellingTest : public DestinationsCliTest {
protected:
    const std::string spelt_ = Write("app-en.lang", "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\na=Could not open the file\r\n");
    // The literal is split after \xF6 for the same reason as in kGerman.
    const std::string badDe_ = Write("app-de.lang", "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\na=Konnte die Dattei nicht \xF6" "ffnen\r\n");
    const std::string goodDe_ = Write("good-de.lang", "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\na=Konnte die Datei nicht \xF6" "ffnen\r\n");
    const std::string badRu_ = Write("app-ru.lang", "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
                                                    "a=\xCD\xE5 \xF3\xE4\xEE\xEB\xEE\xF1\xFC \xEE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB\r\n");
};

TEST_F(DestinationsSpellingTest, EachDestinationIsSpeltInItsOwnLanguageAndCounted) {
    const ProgramOutcome outcome = Run({"check", spelt_, badDe_, goodDe_, badRu_, "--spelling", "--no-suggestions"});
    // Misspellings are listed and counted but do not fail the run unless --spelling-fails is
    // given.
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The Russian word is expected as UTF-8 bytes, although its file is in CP1251.
    EXPECT_EQ(outcome.out, badDe_ + "\ta\tspelling\tDattei\n" + badRu_ + "\ta\tspelling\t\xD1\x83\xD0\xB4\xD0\xBE\xD0\xBB\xD0\xBE\xD1\x81\xD1\x8C\n");
    EXPECT_EQ(outcome.err, "parlex-cli: " + badDe_ + ": 0 problems, 0 untranslated, 0 missing, 1 misspelt words\n"
                           "parlex-cli: " + goodDe_ + ": 0 problems, 0 untranslated, 0 missing, 0 misspelt words\n"
                           "parlex-cli: " + badRu_ + ": 0 problems, 0 untranslated, 0 missing, 1 misspelt words\n"
                           "parlex-cli: 3 destinations: 0 problems, 0 untranslated, 0 missing, 2 misspelt words\n");
    // Without --spelling the summary has no count of misspelt words, not even one of 0.
    EXPECT_EQ(Run({"check", spelt_, badDe_, goodDe_}).err.find("misspelt"), std::string::npos);
}

TEST_F(DestinationsSpellingTest, SpellingFailsHoldsForEachDestination) {
    const std::string plain = Write("plain.lang", "[Quillon]\r\na=Datei\r\n");  // no language to tell
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // The same misspelt Russian file passes or fails by --spelling-fails alone. The same
    // destination may be given twice. The last two cases stop with 2 although badDe_ by itself
    // could be checked.
    const Case cases[] = {
        {{"check", spelt_, goodDe_, badRu_, "--spelling"}, 0},
        {{"check", spelt_, goodDe_, badRu_, "--spelling", "--spelling-fails"}, 1},
        {{"check", spelt_, goodDe_, goodDe_, "--spelling", "--spelling-fails"}, 0},
        {{"check", spelt_, goodDe_, badDe_, "--spelling=de_DE", "--spelling-fails"}, 1},
        {{"check", spelt_, badDe_, plain, "--spelling"}, 2},
        {{"check", spelt_, badDe_, badRu_, "--spelling", "xx_XX"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ProgramOutcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        // Such a run prints no findings, not even those of the destinations that could be spelt.
        if (c.status == 2) {
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        }
    }
}

TEST_F(DestinationsSpellingTest, ReportsHoldTheSpellingOnlyWhenSpelt) {
    // Both rounds write to the same paths, so the second also shows that an earlier report is
    // replaced and leaves nothing behind.
    for (const bool spelt : {true, false}) {
        SCOPED_TRACE(spelt);
        const std::string junit = Path("r.xml"), html = Path("r.html");
        std::vector<std::string> args{"check", spelt_, badDe_, badRu_, "--junit", junit, "--html", html};
        if (spelt) args.insert(args.end(), {"--spelling", "--no-suggestions"});
        ASSERT_EQ(Run(args).status, 0);
        const ProgramOutcome valid = RunProgram(XMLLINT, {"--noout", "--schema", JUNIT_XSD, junit});
        EXPECT_EQ(valid.status, 0) << valid.err;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(junit.c_str()));
        const pugi::xml_node testCase = document.select_node("//testsuite[2]/testcase[@name='spelling']").node();
        // A null node converts to false, so this tests whether the test case exists at all.
        EXPECT_EQ(static_cast<bool>(testCase), spelt);
        if (spelt) {
            EXPECT_EQ(std::string(testCase.child("failure").attribute("message").value()), "a: удолось");
        }
        const std::string page = ReadAll(html);
        EXPECT_EQ(page.find("Misspelt words") != std::string::npos, spelt);
        EXPECT_EQ(page.find("Dattei") != std::string::npos, spelt);  // a finding's translation
    }
}

}  // namespace
