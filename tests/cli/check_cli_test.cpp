// parlex-cli check and changed, run as built on files in a temporary folder.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "adversarial_inputs.h"
#include "colliding_keys.h"

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. A run that did not exit by itself has no exit code; its
// status reads -1, which lies outside the 0..255 of real ones.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as the child wrote them. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own folder and a way to run the program as a child process. Tests write
// their inputs with File, pass the returned paths to Run and compare the exit status and both
// streams. The inputs and the captured streams lie in that folder and go with it in TearDown.
class CheckCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in the buffer it is given, so the pattern must be a writable
        // string, and dir_ is taken from it after the call.
        std::string pattern = (fs::temp_directory_path() / "parlex-check-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(std::string_view name) const { return (dir_ / name).string(); }
    // Writes the bytes unchanged and returns the path, ready to be an argument. A second call with
    // the same name replaces the content, which the tests that loop over inputs rely on.
    std::string File(std::string_view name, std::string_view bytes) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a child can read it.
        std::ofstream(Path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }

    // Standard output goes to a file unless `stdoutPath` names another target. A run still
    // going after `secondsLimit` seconds (0: no limit) is ended, with status -1.
    Outcome Run(const std::vector<std::string>& args, const char* stdoutPath = nullptr, unsigned secondsLimit = 0) const {
        // The runs of one test reuse these two names. O_TRUNC below empties a file when it is
        // opened again, so a short output is not followed by the rest of an earlier, longer one.
        const fs::path outFile = dir_ / ".out", errFile = dir_ / ".err";
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(stdoutPath ? stdoutPath : outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            alarm(secondsLimit);  // kept across execv
            // The program's path comes first, so args holds just what follows it. execv wants
            // pointers to non-const char but does not change the strings, hence the casts; the
            // list must end with a null pointer.
            std::vector<char*> argv{const_cast<char*>(PARLEX_CLI)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(PARLEX_CLI, argv.data());
            // Reached when execv failed. _exit skips the exit handlers and stream buffers
            // inherited from the test process, which exit would run and flush a second time; 127
            // differs from the 0, 1 and 2 the tests expect.
            _exit(127);
        }
        int wstatus = 0;
        // Waiting for the child's end first makes the captured files complete before they are
        // read.
        waitpid(pid, &wstatus, 0);
        Outcome outcome;
        // WEXITSTATUS has a meaning only after a normal exit. A child ended by the alarm's SIGALRM
        // takes the other branch, which is how the time limit becomes -1.
        outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        // With another target, .out was not written by this run and could hold an earlier run's
        // text, so it is not read.
        outcome.out = stdoutPath ? "" : ReadAll(outFile);
        outcome.err = ReadAll(errFile);
        return outcome;
    }

    fs::path dir_;
};

// English source, Russian translation in CP1251 with one finding of each kind it can show.
const std::string kSource =
    "[Quillon]\r\nINTL_FONT=Arial\r\nINTL_CHARSET=ANSI_CHARSET\r\n"
    "open=&Open %s...\r\nsave=Save\r\nline=One\\nTwo\r\nnew=New\r\nok=OK\r\n";
// INTL_FONT is empty though the source names a face, which gives two findings. new has no line
// here, while old and empty are keys the source lacks; the expected output lists old but not
// empty, which has no text.
const std::string kDest =
    "[Quillon]\r\nINTL_FONT=\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
    "old=\xD1\xF2\xE0\xF0\xEE\xE5\r\n"             // Старое: obsolete
    "open=&\xCE\xF2\xEA\xF0\xFB\xF2\xFC...\r\n"   // &Открыть...: no %s
    "save=\r\nline=\xCE\xE4\xE8\xED\\n\xC4\xE2\xE0\r\nok=\xCE\xCA\r\nempty=\r\n";

TEST_F(CheckCliTest, LinesInSourceOrderObsoleteLastAndASummary) {
    const Outcome outcome = Run({"check", File("en.lang", kSource), File("ru.lang", kDest)});
    EXPECT_EQ(outcome.out,
              "INTL_FONT\tfont\tempty, while the source names \"Arial\"\n"
              "INTL_FONT\tuntranslated\tthe translation is empty\n"
              "open\tplaceholders\t%s missing in the translation\n"
              "save\tuntranslated\tthe translation is empty\n"
              "new\tmissing\tthe destination file has no such key\n"
              "old\tobsolete\tthe source has no such key\n");
    // The six lines split into font, placeholders and obsolete (3 problems), INTL_FONT and save (2
    // untranslated) and new (1 missing).
    EXPECT_EQ(outcome.err, "parlex-cli: 3 problems, 2 untranslated, 1 missing\n");
    EXPECT_EQ(outcome.status, 1);
}

TEST_F(CheckCliTest, ExitStatus) {
    const std::string source = File("en.lang", "[Quillon]\r\na=One.\r\nb=Two\r\nc=Three\r\n");
    const std::string clean = File("clean.lang", "[Quillon]\r\na=Eins.\r\nb=Zwei\r\nc=Drei\r\n");
    const std::string unfinished = File("unfinished.lang", "[Quillon]\r\na=Eins.\r\nb=\r\n");  // b untranslated, c missing
    const std::string faulty = File("faulty.lang", "[Quillon]\r\na=Eins\r\nb=\r\n");          // and a punctuation problem
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string summary;
    };
    // Untranslated and missing keys count together against --max-untranslated: unfinished has 1 +
    // 1 = 2, which a limit of 2 allows and a limit of 1 does not. Without the option they leave
    // the status at 0. A problem gives 1 whatever the limit, as faulty shows with 99. One case
    // puts the option before the files, since its place must not matter.
    const std::vector<Case> cases{
        {{"check", source, clean}, 0, "0 problems, 0 untranslated, 0 missing"},
        {{"check", source, clean, "--max-untranslated", "0"}, 0, "0 problems, 0 untranslated, 0 missing"},
        {{"check", source, unfinished}, 0, "0 problems, 1 untranslated, 1 missing"},
        {{"check", source, unfinished, "--max-untranslated", "2"}, 0, "0 problems, 1 untranslated, 1 missing"},
        {{"check", "--max-untranslated", "1", source, unfinished}, 1, "0 problems, 1 untranslated, 1 missing"},
        {{"check", source, unfinished, "--max-untranslated", "0"}, 1, "0 problems, 1 untranslated, 1 missing"},
        {{"check", source, faulty}, 1, "1 problems, 1 untranslated, 1 missing"},
        {{"check", source, faulty, "--max-untranslated", "99"}, 1, "1 problems, 1 untranslated, 1 missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, "parlex-cli: " + c.summary + "\n");
    }
}

TEST_F(CheckCliTest, ErrorsExitTwoWithOneLineAndNoOutput) {
    const std::string source = File("en.lang", kSource), dest = File("ru.lang", kDest);
    fs::create_directory(Path("folder.lang"));
    const std::vector<std::vector<std::string>> cases{
        {"check", source},
        {"check", Path("none.lang"), dest},
        {"check", source, Path("none.lang")},
        {"check", source, Path("folder.lang")},
        {"check", source, dest, "--max-untranslated"},
        {"check", source, dest, "--max-untranslated", "-1"},
        {"check", source, dest, "--max-untranslated", "1x"},
        {"check", source, dest, "--max-untranslated", ""},
        {"check", source, dest, "--max-untranslated", "99999999999999999999"},
        {"check", source, dest, "--max-untranslated", "1", "--max-untranslated", "2"},
        {"check", source, dest, "--json", "--json"},
        {"check", source, dest, "--fuzzy"},
        {"changed", source, source},
        {"changed", Path("none.lang"), source, dest},
        {"changed", source, Path("none.lang"), dest},
        {"changed", source, source, Path("none.lang")},
        {"changed", source, source, dest, "--json"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome outcome = Run(args);
        // 2 keeps errors apart from 1, which means that the command ran and found something.
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST_F(CheckCliTest, AFailedWriteOfTheFindingsExitsTwoWithoutSummary) {
    // On Linux /dev/full opens normally and fails writes with ENOSPC, so the command gets as far
    // as printing its findings. Written to a file, the same findings end with status 1 and a
    // summary.
    const Outcome outcome = Run({"check", File("en.lang", kSource), File("ru.lang", kDest)}, "/dev/full");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err.find("problems"), std::string::npos) << outcome.err;
}

TEST_F(CheckCliTest, JsonIsOneWellFormedArray) {
    // A Russian key, to be converted to UTF-8 by the code page of the source's INTL_CHARSET.
    const std::string source = File("en.lang", "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
                                               "\xEA\xEB\xFE\xF7=\"Quoted\" C:\\\\dir\\n\r\nsame=Same\r\n");
    const std::string dest = File("ru.lang", "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
                                             "\xEA\xEB\xFE\xF7=\xCA\xE0\xE2\xFB\xF7\xEA\xE8\r\nsame=\r\nold=x\r\n");
    const Outcome outcome = Run({"check", source, dest, "--json"});
    EXPECT_EQ(outcome.status, 1);
    const nlohmann::ordered_json findings = nlohmann::ordered_json::parse(outcome.out);
    ASSERT_TRUE(findings.is_array());
    // The key is expected in UTF-8 although the files hold it in CP1251. Rows count from
    // INTL_CHARSET as 1, so the first two findings stand at 2 and 3; old has no source row and
    // gets null. The doubled backslash in the source text gives no finding, the \n does.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"([
        {"key": "ключ", "check": "escapes", "detail": "\\n: 1 in the source, 0 in the translation", "row": 2},
        {"key": "same", "check": "untranslated", "detail": "the translation is empty", "row": 3},
        {"key": "old", "check": "obsolete", "detail": "the source has no such key", "row": null}
    ])");
    EXPECT_EQ(findings, expected);
    for (const auto& finding : findings) {  // the members in the order of the format
        // ordered_json keeps the members as they were parsed; nlohmann::json would sort them by
        // name and hide a wrong order.
        std::vector<std::string> names;
        for (const auto& [name, value] : finding.items()) names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"key", "check", "detail", "row"}));
    }

    const std::string clean = File("clean.lang", "[Quillon]\r\nsame=Gleich\r\n");
    // Without findings the output must still be an array, since parse would throw on empty output.
    const Outcome none = Run({"check", File("one.lang", "[Quillon]\r\nsame=Same\r\n"), clean, "--json"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(nlohmann::json::parse(none.out), nlohmann::json::array());
}

TEST_F(CheckCliTest, EachFileIsReadInTheCodePageOfItsOwnCharset) {
    // 表 is 0x95 0x5C in CP932: read in WINDOWS-1252, its 0x5C and the "n" after it would be a "\n".
    const std::string source = File("en.lang", "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\ntable=Table n\r\n");
    // Read as CP932, the text is one character followed by n and holds no escape, which agrees
    // with the source. Read with the source's code page it would have a \n that the source lacks,
    // and the output would not be empty.
    const std::string dest = File("ja.lang", "[Quillon]\r\nINTL_CHARSET=SHIFTJIS_CHARSET\r\ntable=\x95\x5Cn\r\n");
    const Outcome outcome = Run({"check", source, dest});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "parlex-cli: 0 problems, 0 untranslated, 0 missing\n");
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(CheckCliTest, ChangedPrintsTranslatedKeysWhoseSourceTextChanged) {
    const std::string oldSource = File("old.lang", "[Quillon]\r\na=Open\r\nb=Close\r\nc=Save\r\nd=Quit\r\nr=One\r\nr=Two\r\n");
    const std::string newSource = File("new.lang",
                                       "[Quillon]\r\nd=Quit now\r\nnew=New\r\nc=Save as\r\na=Open\r\nb=Close all\r\n"
                                       "r=Two\r\nr=Three\r\nr=Four\r\n");
    // b changed but is untranslated; new is new; a is the same; r's "Three" and "Four" changed.
    const std::string dest = File("de.lang", "[Quillon]\r\na=\xD6" "ffnen\r\nb=\r\nc=Speichern\r\nd=Beenden\r\n"
                                             "new=Neu\r\nr=Eins\r\n");
    const Outcome outcome = Run({"changed", oldSource, newSource, dest});
    // The order is that of the new source. r is printed once though two of its texts, Three and
    // Four, are not among its old ones; Two is, despite its move from second to first.
    EXPECT_EQ(outcome.out, "d\nc\nr\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 1);

    const Outcome unchanged = Run({"changed", oldSource, oldSource, dest});
    EXPECT_EQ(unchanged.out, "");
    EXPECT_EQ(unchanged.err, "");
    EXPECT_EQ(unchanged.status, 0);
}

// Inputs built to make a careless `changed` quadratic, each key's text changed and translated:
// a key repeated in every entry, and distinct keys that all collide under std::hash. At this
// size a linear run takes well under a second (a few with the sanitizers), a quadratic one
// over a minute.
TEST_F(CheckCliTest, ChangedStaysLinearOnInputsBuiltToDefeatIt) {
    constexpr std::size_t kEntries = 250'000;
    // Lies between the linear and the quadratic time given above, so that slow machines and
    // sanitizer builds pass while a quadratic run is stopped.
    constexpr unsigned kSecondsLimit = 30;
    struct Input {
        const char* name;
        parlex::bench::AdversarialFiles files;
        // Lines expected in the output: the repeated key comes out once for all its entries,
        // whereas 250,000 distinct keys give a line each.
        std::size_t printed;
    };
    const Input inputs[] = {
        {"one key repeated", parlex::bench::RepeatedKeyFiles(kEntries), 1},
        {"keys colliding in std::hash",
         parlex::bench::CollidingKeysFiles(parlex::bench::KeysCollidingUnderStdHash(kEntries)), kEntries},
    };
    for (const Input& input : inputs) {
        const std::string earlier = File("earlier.lang", input.files.earlierSource);
        const std::string source = File("source.lang", input.files.pair.source);
        const std::string dest = File("dest.lang", input.files.pair.destination);
        const Outcome outcome = Run({"changed", earlier, source, dest}, nullptr, kSecondsLimit);
        // A run stopped by the alarm arrives here as -1.
        EXPECT_EQ(outcome.status, 1) << input.name << ": ended after " << kSecondsLimit << " s, or failed";
        EXPECT_EQ(static_cast<std::size_t>(std::count(outcome.out.begin(), outcome.out.end(), '\n')), input.printed)
            << input.name;
    }
}

TEST_F(CheckCliTest, HelpDocumentsBothCommands) {
    const Outcome outcome = Run({"--help"});
    // Looks for these pieces anywhere in the help, so other wording may change freely, while a
    // change to either usage line must be made here too.
    for (const char* usage : {"parlex-cli check SOURCE DEST... [--max-untranslated N] [--json] [--junit FILE]"
                              " [--html FILE]",
                              "parlex-cli changed OLD_SOURCE NEW_SOURCE DEST", "undefined-bytes", "obsolete"})
        EXPECT_NE(outcome.out.find(usage), std::string::npos) << usage;
}

// The checks that compare rows or measure texts. Faces of the fonts the tests' machines have
// (DejaVu Sans) and one no machine has; the widths in pixels depend on the fonts' versions, so
// only their ratios' side of the limit is fixed.
const std::string kMenuSource =
    "[Quillon]\r\nINTL_FONT=DejaVu Sans\r\nINTL_CHARSET=ANSI_CHARSET\r\n"
    "MENU_FILE_OPEN=&File\r\nMENU_FILE_PRINT=&Print\r\nMENU_EDIT_COPY=&Copy\r\nOK_CANCEL=Cancel\r\n"
    "DLG_CANCEL=Cancel\r\nOPEN=Open the file\r\nTITLE=Open\r\n";
// The three menu texts all have d as accelerator, Cancel has two translations, and OPEN says
// Dokument where the glossary of ChecksAcrossRows wants Datei. The literals are split after \xF6
// and \xD6 because a hex escape takes in all hex digits that follow, and f is one.
const std::string kMenuDest =
    "[Quillon]\r\nINTL_FONT=DejaVu Sans\r\nINTL_CHARSET=ANSI_CHARSET\r\n"
    "MENU_FILE_OPEN=&Datei\r\nMENU_FILE_PRINT=&drucken\r\nMENU_EDIT_COPY=&Dup\r\nOK_CANCEL=Abbrechen\r\n"
    "DLG_CANCEL=Stornieren\r\nOPEN=Das Dokument \xF6" "ffnen\r\nTITLE=\xD6" "ffnen\r\n";
// Russian in CP1251, in the source's face: "Open" / "Открыть немедленно", far wider.
const std::string kRussianDest =
    "[Quillon]\r\nINTL_FONT=DejaVu Sans\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
    "TITLE=\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xED\xE5\xEC\xE5\xE4\xEB\xE5\xED\xED\xEE\r\n";

// The lines of `out` whose check is `check`, each "KEY\tDETAIL".
std::vector<std::string> LinesOf(const std::string& out, std::string_view check) {
    // A line is key, check and detail with tabs between them. In a line for save and untranslated
    // the tabs are at 4 and 17, so the 12 characters from 5 are compared; the second tab is kept
    // and joins key and detail again.
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
        if (line.substr(tab + 1, second - tab - 1) == check) lines.push_back(line.substr(0, tab) + line.substr(second));
    }
    return lines;
}

TEST_F(CheckCliTest, ChecksAcrossRows) {
    const std::string source = File("en.lang", kMenuSource), dest = File("de.lang", kMenuDest);
    const std::string glossary = File("terms.csv", "source,target\nfile,Datei\ncancel,Abbrechen\n");
    struct Case {
        std::vector<std::string> options;
        std::string_view check;
        std::vector<std::string> lines;
        // The cases expect 1 even where their own check finds nothing, because other findings
        // remain; the last one gets 0 with too-wide skipped as well.
        int status = 1;
    };
    // The part of a key that the expression captures names its group. ^(MENU_[A-Z]+)_ captures
    // MENU_FILE for two keys and MENU_EDIT for the third, so two clash; ^(MENU)_ puts all three
    // together. &D and &d are the same accelerator. Clashes and inconsistencies are off unless
    // asked for, and --skip wins over the option that turns a check on.
    const std::vector<Case> cases{
        {{"--accelerator-group", "^(MENU_[A-Z]+)_"},
         "accelerator-clash",
         {"MENU_FILE_OPEN\t&D is also the accelerator of MENU_FILE_PRINT",
          "MENU_FILE_PRINT\t&d is also the accelerator of MENU_FILE_OPEN"}},
        {{"--accelerator-group", "^(MENU)_"},
         "accelerator-clash",
         {"MENU_FILE_OPEN\t&D is also the accelerator of MENU_FILE_PRINT and MENU_EDIT_COPY",
          "MENU_FILE_PRINT\t&d is also the accelerator of MENU_FILE_OPEN and MENU_EDIT_COPY",
          "MENU_EDIT_COPY\t&D is also the accelerator of MENU_FILE_OPEN and MENU_FILE_PRINT"}},
        {{}, "accelerator-clash", {}},
        {{"--consistency", "all"},
         "inconsistent",
         {"OK_CANCEL\tthe same source text is translated \"Stornieren\" in DLG_CANCEL",
          "DLG_CANCEL\tthe same source text is translated \"Abbrechen\" in OK_CANCEL"}},
        {{}, "inconsistent", {}},
        {{"--glossary", glossary},
         "glossary",
         {"DLG_CANCEL\t\"cancel\" is to be translated \"Abbrechen\"", "OPEN\t\"file\" is to be translated \"Datei\""}},
        {{"--glossary", glossary, "--skip", "glossary"}, "glossary", {}},
        {{"--consistency", "all", "--skip", "inconsistent", "--skip", "too-wide"}, "inconsistent", {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"check", source, dest};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome outcome = Run(args);
        EXPECT_EQ(LinesOf(outcome.out, c.check), c.lines);
        EXPECT_EQ(outcome.status, c.status);
    }
}

TEST_F(CheckCliTest, TooWideMeasuresEachTextInItsFace) {
    const std::string source = File("en.lang", kMenuSource);
    const std::string russian = File("ru.lang", kRussianDest);
    std::string missingFace = kMenuDest;
    // Changes the first occurrence, the face on the INTL_FONT line; 11 is the length of DejaVu
    // Sans.
    missingFace.replace(missingFace.find("DejaVu Sans"), 11, "Nowhere Grotesk");
    const std::string german = File("de.lang", missingFace);
    struct Case {
        std::string dest;
        std::vector<std::string> options;
        std::string key;
        std::string pattern;  // of the detail; empty: no finding for the key
    };
    const std::string px = "[0-9]+ px";
    // The Russian title is expected at 3 to 5 times the width of its source: above the 1.50 that
    // applies without the option, below the 6 given next. The German OPEN lies between 1.1 and
    // 2.0. For a face that is not installed the detail names the one measured in its place, which
    // can differ between machines and is left open as [^(]+.
    const std::vector<Case> cases{
        {russian, {}, "TITLE", px + " in DejaVu Sans against " + px + " of the source in DejaVu Sans: [3-5]\\.[0-9]{2} times, more than 1\\.50"},
        {russian, {"--max-width-ratio", "6"}, "TITLE", ""},
        {german, {"--max-width-ratio", "2.0"}, "OPEN", ""},
        {german, {"--max-width-ratio", "1.1"}, "OPEN",
         px + " in [^(]+ \\(Nowhere Grotesk is not installed\\) against " + px + " of the source in DejaVu Sans: 1\\.[0-9]{2} times, more than 1\\.10"},
        {german, {"--skip", "too-wide", "--max-width-ratio", "1.1"}, "OPEN", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"check", source, c.dest};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome outcome = Run(args);
        // Stays empty when no line belongs to the key, which is what a case with an empty pattern
        // expects.
        std::string detail;
        for (const std::string& line : LinesOf(outcome.out, "too-wide"))
            if (line.starts_with(c.key + "\t")) detail = line.substr(c.key.size() + 1);
        if (c.pattern.empty()) EXPECT_EQ(detail, "");
        else EXPECT_TRUE(std::regex_match(detail, std::regex(c.pattern))) << detail;
    }
}

TEST_F(CheckCliTest, TheLimitsFileBesideTheDestination) {
    const std::string source = File("en.lang", kMenuSource), dest = File("ru.lang", kRussianDest);
    const std::string menuDest = File("de.lang", kMenuDest);
    struct Case {
        std::string limits;
        std::string dest;
        std::string check;
        std::size_t findings;
    };
    // 8.0 is a ratio above the title's 3 to 5, and 400px an absolute width. A bare 20 counts as
    // pixels: as a ratio it would allow the title, yet one finding is expected. The
    // accelerator-group line gives a name and then the keys; both keys have D and get a finding
    // each, while MENU_FILE_PRINT is not listed.
    const std::vector<Case> cases{
        {"TITLE\t8.0\n", dest, "too-wide", 0},
        {"# a button of 400 pixels\r\nTITLE\t400px\r\n", dest, "too-wide", 0},
        {"TITLE\t20\n", dest, "too-wide", 1},
        {"accelerator-group\tfile\tMENU_FILE_OPEN\tMENU_EDIT_COPY\n", menuDest, "accelerator-clash", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits);
        // The file lies in the folder of the destinations, where check picks it up without an
        // option. Each case overwrites the one before.
        File(".parlex-limits.txt", c.limits);
        const Outcome outcome = Run({"check", source, c.dest});
        EXPECT_EQ(LinesOf(outcome.out, c.check).size(), c.findings) << outcome.out;
    }
    // The first line is valid, so the message shows that lines count from 1 and that one bad line
    // refuses the run.
    File(".parlex-limits.txt", "TITLE\t1.5\nTITLE\twide\n");
    const Outcome bad = Run({"check", source, dest});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "parlex-cli: " + Path(".parlex-limits.txt") +
                           ": line 2: 'wide' is neither a ratio such as 1.8 nor pixels such as 240\n");
}

TEST_F(CheckCliTest, JsonListsTheRelatedKeys) {
    // too-wide is skipped because this destination has such findings, which would add to the two
    // counted below.
    const Outcome outcome = Run({"check", File("en.lang", kMenuSource), File("de.lang", kMenuDest), "--json",
                                 "--consistency", "all", "--skip", "too-wide"});
    const nlohmann::ordered_json findings = nlohmann::ordered_json::parse(outcome.out);
    // Must hold before the indexing below: operator[] on a const array does not check the index.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0]["check"], "inconsistent");
    EXPECT_EQ(findings[0]["related"], nlohmann::ordered_json::array({"DLG_CANCEL"}));
    EXPECT_EQ(findings[1]["related"], nlohmann::ordered_json::array({"OK_CANCEL"}));
}

TEST_F(CheckCliTest, BadOptionsOfTheNewChecks) {
    const std::string source = File("en.lang", kMenuSource), dest = File("de.lang", kMenuDest);
    const std::string broken = File("broken.tbx", "<martif><text>");
    // ^MENU_ is a valid expression but captures nothing, so it could not name a group. 1e3 shows
    // that exponents are not taken in a ratio. The last case offers a language file as a glossary.
    const std::vector<std::vector<std::string>> cases{
        {"--skip", "spelling-of-keys"}, {"--max-width-ratio", "0"},   {"--max-width-ratio", "-1"},
        {"--max-width-ratio", "1e3"},   {"--accelerator-group", "("}, {"--accelerator-group", "^MENU_"},
        {"--consistency", "some"},      {"--glossary", Path("none.csv")}, {"--glossary", broken},
        {"--glossary", dest},
    };
    for (const auto& options : cases) {
        std::vector<std::string> args{"check", source, dest};
        args.insert(args.end(), options.begin(), options.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

}  // namespace

namespace {

// Russian in CP1251: a real misspelling ("удолось"), jargon ("коммит") and markup and source
// words that must not count.
std::string SpellingDestination() {
    // In a, the escape \n stands directly before the first word and & directly before another, so
    // markup must be cut off before words are looked up. git and push occur in the source text as
    // well, which exempts them.
    return "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
           "a=\\n\xCD\xE5 \xF3\xE4\xEE\xEB\xEE\xF1\xFC %1$ld \xEE\xF2\xEA\xF0\xFB\xF2\xFC &\xF4\xE0\xE9\xEB git push\r\n"
           "b=\xCA\xEE\xEC\xEC\xE8\xF2 {0} \xF1\xEE\xE7\xE4\xE0\xED\\t\r\n";
}

std::string SpellingSource() {
    return "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\na=\\nCould not open %1$ld &file git push\r\nb=Commit {0} made\\t\r\n";
}

}  // namespace

TEST_F(CheckCliTest, SpellingFindsRealWordsOnlyAndFailsOnlyWhenAsked) {
    const std::string source = File("app-en.lang", SpellingSource());
    const std::string dest = File("app-ru.lang", SpellingDestination());
    // Not "n", "ld", "file", "git" or "push"; a guess from the name, or the dictionary named.
    for (const std::vector<std::string>& spelling :
         {std::vector<std::string>{"--spelling"}, {"--spelling", "ru_RU"}, {"--spelling=ru_RU"}}) {
        std::vector<std::string> args{"check", source, dest};
        args.insert(args.end(), spelling.begin(), spelling.end());
        const Outcome outcome = Run(args);
        // Misspelt words have their own count in the summary and leave the status at 0 unless
        // --spelling-fails is given.
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // The expected bytes are UTF-8 although the file is CP1251: the word is converted for
        // output. The bracket opens the suggestions, whose full list depends on the installed
        // dictionary and is not compared.
        EXPECT_TRUE(outcome.out.starts_with("a\tspelling\t\xD1\x83\xD0\xB4\xD0\xBE\xD0\xBB\xD0\xBE\xD1\x81\xD1\x8C ("))
            << outcome.out;
        EXPECT_NE(outcome.out.find("\xD1\x83\xD0\xB4\xD0\xB0\xD0\xBB\xD0\xBE\xD1\x81\xD1\x8C"), std::string::npos)
            << "suggests удалось: " << outcome.out;
        EXPECT_NE(outcome.out.find("\nb\tspelling\t\xD0\x9A\xD0\xBE\xD0\xBC\xD0\xBC\xD0\xB8\xD1\x82"), std::string::npos)
            << outcome.out;
        // Exactly two lines rule out findings for the markup and the source's words, which the
        // searches above would not notice.
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 2) << outcome.out;
        EXPECT_EQ(outcome.err, "parlex-cli: 0 problems, 0 untranslated, 0 missing, 2 misspelt words\n");
    }
    EXPECT_EQ(Run({"check", source, dest, "--spelling", "--spelling-fails"}).status, 1);
    EXPECT_EQ(Run({"check", source, dest}).out, "");
    EXPECT_EQ(Run({"check", source, dest, "--spelling", "--no-suggestions"}).out,
              "a\tspelling\t\xD1\x83\xD0\xB4\xD0\xBE\xD0\xBB\xD0\xBE\xD1\x81\xD1\x8C\n"
              "b\tspelling\t\xD0\x9A\xD0\xBE\xD0\xBC\xD0\xBC\xD0\xB8\xD1\x82\n");

    // The project's word list beside DEST silences its words, capitalised too.
    File(".parlex-words-ru_RU.txt", "\xD0\xBA\xD0\xBE\xD0\xBC\xD0\xBC\xD0\xB8\xD1\x82\n");
    // The list holds the word in lower case while the text starts it with a capital. The other
    // misspelling is not listed, so one finding remains and --spelling-fails still gives 1.
    const Outcome listed = Run({"check", source, dest, "--spelling", "--spelling-fails", "--json"});
    EXPECT_EQ(listed.status, 1);
    const nlohmann::json findings = nlohmann::json::parse(listed.out);
    ASSERT_EQ(findings.size(), 1u) << listed.out;
    EXPECT_EQ(findings[0]["check"], "spelling");
    EXPECT_EQ(findings[0]["key"], "a");
    EXPECT_EQ(findings[0]["row"], 2);
}

// Spelling runs beside the checks across rows, for one DEST and for several, and --skip
// leaves it out of the findings, the summary and the report's checks alike.
TEST_F(CheckCliTest, SpellingBesideTheChecksAcrossRowsAndSkipped) {
    const std::string source = File("app-en.lang", "[Quillon]\r\nA=&File\r\nB=&Folder\r\nC=Open the file now\r\n"
                                                   "D=Open the file now\r\n");
    const std::string german = "[Quillon]\r\nA=&Datei\r\nB=&Dordner\r\nC=Die Datei jetzt laden\r\nD=Datei jetzt laden\r\n";
    const std::string dest = File("app-de.lang", german), other = File("app2-de.lang", german);
    File(".parlex-limits.txt", "accelerator-group\tmenu\tA\tB\n");
    // Findings come in row order, and in row B the clash stands before the misspelling: spelling
    // results are merged into the rows, not appended at the end.
    const std::string findings = "A\taccelerator-clash\t&D is also the accelerator of B\n"
                                 "B\taccelerator-clash\t&D is also the accelerator of A\n"
                                 "B\tspelling\tDordner\n"
                                 "C\tinconsistent\tthe same source text is translated \"Datei jetzt laden\" in D\n"
                                 "D\tinconsistent\tthe same source text is translated \"Die Datei jetzt laden\" in C\n";
    const std::string unspelt = std::regex_replace(findings, std::regex("B\tspelling\tDordner\n"), "");
    struct Case {
        std::vector<std::string> dests;
        bool skipped;
        std::string out;
        std::string lastSummary;
    };
    // Two clashes and two inconsistencies make 4 problems per destination, 8 for two. Misspelt
    // words are counted beside them, and with the check skipped the summary drops that part
    // instead of showing 0.
    const std::vector<Case> cases = {
        {{dest}, false, findings, "parlex-cli: 4 problems, 0 untranslated, 0 missing, 1 misspelt words\n"},
        {{dest}, true, unspelt, "parlex-cli: 4 problems, 0 untranslated, 0 missing\n"},
        {{dest, other}, false, "", "parlex-cli: 2 destinations: 8 problems, 0 untranslated, 0 missing, 2 misspelt words\n"},
        {{dest, other}, true, "", "parlex-cli: 2 destinations: 8 problems, 0 untranslated, 0 missing\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"check", source};
        args.insert(args.end(), c.dests.begin(), c.dests.end());
        // --junit must come last here, because the argument added next is its file.
        for (const char* more : {"--spelling", "--no-suggestions", "--junit"}) args.emplace_back(more);
        args.push_back(Path("report.xml"));
        if (c.skipped) args.insert(args.end(), {"--skip", "spelling"});
        const Outcome outcome = Run(args);
        SCOPED_TRACE(outcome.err);
        EXPECT_EQ(outcome.status, 1);
        if (!c.out.empty()) {
            EXPECT_EQ(outcome.out, c.out);
        }
        const bool spelt = outcome.out.find("\tspelling\tDordner\n") != std::string::npos;
        EXPECT_EQ(spelt, !c.skipped) << outcome.out;
        EXPECT_NE(outcome.out.find("\tinconsistent\t"), std::string::npos) << outcome.out;
        EXPECT_TRUE(outcome.err.ends_with(c.lastSummary)) << outcome.err;
        const std::string report = ReadAll(Path("report.xml"));
        // A skipped check has no test case in the report at all. The search for accelerator-clash
        // shows that the report was written and holds the others.
        EXPECT_EQ(report.find("testcase name=\"spelling\"") != std::string::npos, !c.skipped) << report;
        EXPECT_NE(report.find("testcase name=\"accelerator-clash\""), std::string::npos);
    }
}

TEST_F(CheckCliTest, SpellingWithoutADictionaryFails) {
    const std::string source = File("app-en.lang", SpellingSource());
    const std::string dest = File("app-ru.lang", SpellingDestination());
    const std::string english = File("english.lang", "[Quillon]\r\na=x\r\n");
    // The first case names a dictionary that is not installed; in the second, neither the option
    // nor the file name english.lang tells which one to use. A name with a path in it is refused,
    // and so are the two dependent options without --spelling.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"check", source, dest, "--spelling", "xx_XX"}, "parlex-cli: No spelling dictionary for xx_XX: install hunspell-xx\n"},
        {{"check", source, english, "--spelling"}, "cannot tell which dictionary checks"},
        {{"check", source, dest, "--spelling=../ru_RU"}, "--spelling takes a dictionary's name"},
        {{"check", source, dest, "--spelling-fails"}, "--spelling-fails needs --spelling"},
        {{"check", source, dest, "--no-suggestions"}, "--no-suggestions needs --spelling"},
        {{"check", source, dest, "--spelling", "--spelling"}, "--spelling given twice"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2) << args.back();
        EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}
