// Runs the built parlex-cli on real files in a temporary folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"
#include "whole_file.h"

namespace {

namespace fs = std::filesystem;
namespace test = parlex::test;

using test::ReadAll;
using Outcome = test::ProgramOutcome;

// GoogleTest builds a new fixture object for each TEST_F, so each test starts with its own folder_
// and files written by one test cannot reach another. The tests write their inputs with File,
// start the program with Run, and compare exit status, both output streams and the files left
// behind byte for byte.
class CliTest : public ::testing::Test {
protected:
    std::string Path(std::string_view name) const { return folder_ / name; }
    std::string File(std::string_view name, std::string_view bytes) const { return folder_.Write(name, bytes); }

    // Standard output is collected unless `stdoutFd` gives another target.
    Outcome Run(const std::vector<std::string>& args, int stdoutFd = -1) const {
        return test::RunProgram(PARLEX_CLI, args, test::ChildLimits::None(), stdoutFd);
    }

    // Every file of the folder with its content, to show that a failed run wrote nothing.
    std::vector<std::pair<std::string, std::string>> Snapshot() const {
        // Directories are recorded too, with empty content, so a run that only created a folder
        // still changes the snapshot.
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            files.emplace_back(entry.path().string(), entry.is_regular_file() ? ReadAll(entry.path()) : "");
        // Directory iteration has no specified order; sorting makes two snapshots of an unchanged
        // folder compare equal.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Takes a snapshot on both sides of the run, so a created, changed or deleted file shows up as
    // a difference. The inputs must therefore exist before the call. A failed ASSERT leaves only
    // this helper, so the caller's loop goes on to its next case.
    void ExpectFailureWritingNothing(const std::vector<std::string>& args) const {
        const auto before = Snapshot();
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        // Must stop here on empty output: size() - 1 would wrap round to npos, which is also what
        // find returns when there is no newline, and the one-line check below would pass.
        ASSERT_FALSE(outcome.err.empty());
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;  // one line
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(outcome.err.rfind("parlex-cli: ", 0), 0u) << outcome.err;
        EXPECT_EQ(Snapshot(), before);
    }

    test::TempFolder folder_;
    // Initialised from folder_, so it has to stay declared after it: members are initialised in
    // declaration order.
    fs::path dir_ = folder_.path();
};

// The expected outputs below depend on details of this pair. The source repeats A and uses CRLF;
// the destination uses LF, has a comment and a foreign section ahead of the shared one, an empty
// C, an unknown Z, and a b that differs from B only in letter case.
const std::string kSource = "[Quillon]\r\nA=Apple\r\nB=Bread\r\nC=Cheese\r\nA=Again\r\nINTL_FONT=Arial\r\n";
const std::string kDest = "; kept\n[Other]\nx=1\n[Quillon]\nA=Apfel\nC=\nZ=Zebra\nb=Brot\n";

TEST_F(CliTest, HelpDocumentsEveryCommand) {
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    for (const char* usage : {"parlex-cli entries FILE [--utf8 CHARSETNAME]",
                              "parlex-cli sync SOURCE DEST [--fill TEXT] [--output FILE]",
                              "parlex-cli untranslated SOURCE DEST", "parlex-cli stats SOURCE DEST",
                              "RUSSIAN_CHARSET"})
        EXPECT_NE(outcome.out.find(usage), std::string::npos) << usage;
    // Help wins over argument checking: sync with a single file would otherwise be an error.
    EXPECT_EQ(Run({"sync", "a", "--help"}).out, outcome.out);
}

TEST_F(CliTest, BadArgumentsFailWithOneLineAndWriteNothing) {
    const std::string source = File("en.lang", kSource), dest = File("de.lang", kDest);
    // Covers no command, an unknown one, too few or too many files, options without a value, given
    // twice or not belonging to the command, and values that are refused: a charset name in lower
    // case, a fill text with a line break, and worker counts of 0, 17 and +2.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"entries"},
        {"entries", source, dest},
        {"entries", source, "--utf8"},
        {"entries", source, "--utf8", "russian_charset"},
        {"entries", source, "--fill", "x"},
        {"sync", source},
        {"sync", source, dest, "--fill", "two\nlines"},
        {"sync", source, dest, "--fill", "a", "--fill", "b"},
        {"sync", source, dest, "--output"},
        {"sync", source, dest, "-o", "x"},
        {"stats", source, dest, "--fill", "x"},
        {"untranslated", source},
        {"--jobs"},
        {"--jobs", "2"},
        {"--jobs", "0", "stats", source, dest},
        {"stats", source, dest, "--jobs", "17"},
        {"stats", source, dest, "--jobs", "+2"},
        {"stats", source, dest, "--jobs", "2", "--jobs", "2"},
    };
    for (const auto& args : cases) {
        // The expectations fail inside the helper, so the trace is what tells which argument list
        // was running.
        SCOPED_TRACE(testing::PrintToString(args));
        ExpectFailureWritingNothing(args);
    }
}

TEST_F(CliTest, MissingOrUnreadableFilesFailAndWriteNothing) {
    const std::string source = File("en.lang", kSource), dest = File("de.lang", kDest);
    const std::string missing = Path("missing.lang");
    fs::create_directory(Path("folder.lang"));
    const std::string folder = Path("folder.lang");
    // empty.lang is written while this list is built, before the first snapshot, so it does not
    // count as a change. The cases naming new.lang and no/such/folder also show that a failed sync
    // creates neither a destination nor parent folders.
    const std::vector<std::vector<std::string>> cases = {
        {"entries", missing},
        {"entries", folder},
        {"stats", missing, dest},
        {"stats", source, missing},
        {"untranslated", source, folder},
        {"sync", missing, dest},
        {"sync", missing, Path("new.lang")},
        {"sync", source, folder},
        {"sync", source, dest, "--output", Path("no/such/folder/out.lang")},
        {"sync", File("empty.lang", "[Quillon]\r\n; nothing\r\n"), dest},  // would empty DEST
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        ExpectFailureWritingNothing(args);
    }
}

TEST_F(CliTest, EntriesPrintsKeyAndTextAsRead) {
    // The line is split at its first equals sign and blanks around key and text are trimmed, so
    // the first entry reads "Title" and "A = B". The section header, the comment, the line with an
    // empty key and the line without an equals sign give no entry. The last line has no line
    // break, yet its entry is read and printed with one.
    const std::string file = File("x.lang", "  Title \t=  A = B  \r\n[S]\n; c=1\n=no\nnone\nEmpty=\nLast=\xCF\xF0");
    const Outcome outcome = Run({"entries", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Title=A = B\nEmpty=\nLast=\xCF\xF0\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(CliTest, EntriesConvertsTextsToUtf8AndKeepsKeys) {
    const std::string file = File("ru.lang", "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
                                             "Greeting=\xCF\xF0\xE8\xE2\xE5\xF2\r\nKey\xC0=\x98\r\n");
    const Outcome outcome = Run({"entries", file, "--utf8", "RUSSIAN_CHARSET"});
    EXPECT_EQ(outcome.status, 0);
    // Only the text is converted: the key's byte 0xC0 comes out unchanged, so this output as a
    // whole is not valid UTF-8.
    EXPECT_EQ(outcome.out, "INTL_CHARSET=RUSSIAN_CHARSET\nGreeting=Привет\nKey\xC0=\u0098\n");  // as Windows reads 0x98
}

TEST_F(CliTest, StatsAndUntranslatedCountRowsAfterTheMerge) {
    const std::string source = File("en.lang", kSource), dest = File("de.lang", kDest);
    // Rows: A (Apfel), B, C (empty in DEST), A (Apfel), INTL_FONT. Of DEST's entries x (in
    // another section), Z and b (letter case counts) match no row. The words are the source's,
    // INTL_FONT's aside: Apple and Again translated, Bread and Cheese not.
    const Outcome stats = Run({"stats", source, dest});
    EXPECT_EQ(stats.status, 0);
    // Both A rows count, giving 2 translated of 5, hence 40 percent. INTL_FONT is among the 3
    // untranslated rows, but its text Arial is in neither word count.
    EXPECT_EQ(stats.out, "entries 5\ntranslated 2\nuntranslated 3\nmissing 3\npercent 40\n"
                         "words-translated 2\nwords-untranslated 2\n");
    const Outcome untranslated = Run({"untranslated", source, dest});
    EXPECT_EQ(untranslated.status, 0);
    EXPECT_EQ(untranslated.out, "B\nC\nINTL_FONT\n");
}

TEST_F(CliTest, SyncRewritesTheSectionAndKeepsTheRest) {
    const std::string source = File("en.lang", kSource), dest = File("de.lang", kDest);
    const Outcome outcome = Run({"sync", source, dest, "--fill", "TODO"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    // Z and b (letter case counts) of DEST's section are dropped; x stands in another section.
    EXPECT_EQ(outcome.err, "parlex-cli: dropped 2 entries whose keys " + source + " does not have\n");
    // A is written once although the source has it twice, and the fill text goes to the empty C as
    // well as to the absent B and INTL_FONT. Lines end in LF as in the destination, not in the
    // source's CRLF.
    EXPECT_EQ(ReadAll(dest),
              "; kept\n[Other]\nx=1\n[Quillon]\nA=Apfel\nB=TODO\nC=TODO\nINTL_FONT=TODO\n");
}

TEST_F(CliTest, SyncTellsOfDroppedTranslations) {
    const std::string source = File("en.lang", kSource);
    // The extra "." makes this path differ from its normalised form, so the test shows that the
    // message repeats the path as it was typed.
    const std::string asGiven = (dir_ / "." / "en.lang").string();
    struct Case {
        const char* name;
        std::string dest;
        std::size_t dropped;  // 0: no line
    };
    // The count is of distinct unknown keys that have a non-blank text in the synced section. In
    // the last case [quillon] counts as the same section despite its letter case, so Z and Y make
    // 2.
    const Case cases[] = {
        {"every key in SOURCE", "[Quillon]\nA=Apfel\nC=\n", 0},
        {"unknown keys untranslated", "[Quillon]\nA=Apfel\nZ=\nY=  \n", 0},
        {"unknown key outside the section", "Z=Zebra\n[Other]\nY=Yak\n[Quillon]\nA=Apfel\n", 0},
        {"a repeated unknown key once", "[Quillon]\nZ=1\nA=Apfel\nZ=2\n", 1},
        {"a second section", "[Quillon]\nZ=1\n[Other]\nq=1\n[quillon]\nY=2\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again on each pass, because the sync of the previous pass rewrote it.
        const std::string dest = File("de.lang", c.dest);
        const Outcome outcome = Run({"sync", asGiven, dest});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.dropped == 0 ? std::string()
                                              : "parlex-cli: dropped " + std::to_string(c.dropped) +
                                                    " entries whose keys " + asGiven + " does not have\n");
        EXPECT_EQ(ReadAll(dest).find("Z=1"), std::string::npos);
    }
    // DEST's entries are counted also when the output goes elsewhere; a missing DEST has none.
    const std::string dest = File("de.lang", "[Quillon]\nZ=Zebra\n");
    EXPECT_EQ(Run({"sync", source, dest, "--output", Path("out.lang")}).err,
              "parlex-cli: dropped 1 entries whose keys " + source + " does not have\n");
    EXPECT_EQ(Run({"sync", source, Path("new.lang")}).err, "");
}

TEST_F(CliTest, SyncToOutputLeavesDestAlone) {
    const std::string source = File("en.lang", kSource), dest = File("de.lang", kDest);
    const std::string output = File("out.lang", "[Quillon]\nold=1\n[Keep]\nk=v\n");
    EXPECT_EQ(Run({"sync", source, dest, "--output", output}).status, 0);
    EXPECT_EQ(ReadAll(dest), kDest);
    // The translation Apfel comes from DEST, but the surrounding content comes from the existing
    // output file: [Keep] stays, old=1 goes with the replaced section, and DEST's comment and
    // [Other] do not appear. Without --fill the untranslated keys are left empty.
    EXPECT_EQ(ReadAll(output), "[Quillon]\nA=Apfel\nB=\nC=\nINTL_FONT=\n[Keep]\nk=v\n");
}

TEST_F(CliTest, SyncCreatesAMissingDest) {
    const std::string source = File("en.lang", kSource);
    EXPECT_EQ(Run({"sync", source, Path("new.lang")}).status, 0);
    EXPECT_EQ(ReadAll(Path("new.lang")), "[Quillon]\r\nA=\r\nB=\r\nC=\r\nINTL_FONT=\r\n");
    // A lone dash is accepted as the fill text and is not mistaken for an option.
    EXPECT_EQ(Run({"sync", source, Path("filled.lang"), "--fill", "-"}).status, 0);
    EXPECT_EQ(ReadAll(Path("filled.lang")), "[Quillon]\r\nA=-\r\nB=-\r\nC=-\r\nINTL_FONT=-\r\n");
}

TEST_F(CliTest, FailedWritesToStandardOutputAreErrors) {
    const std::string source = File("en.lang", kSource), dest = File("de.lang", kDest);
    // On Linux each write to this device fails as if the disk were full.
    const int full = open("/dev/full", O_WRONLY);
    // Without this stop, a failed open would hand -1 to Run, which means collecting the output as
    // usual.
    ASSERT_GE(full, 0);
    const Outcome onFullDisk = Run({"stats", source, dest}, full);
    close(full);
    EXPECT_EQ(onFullDisk.status, 2);
    EXPECT_NE(onFullDisk.err.find("standard output"), std::string::npos) << onFullDisk.err;

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The read end is closed before the child starts, so nobody can read the pipe and the child's
    // write fails. Status 2 with a message then also shows that the program was not simply killed
    // by SIGPIPE.
    close(pipeEnds[0]);
    const Outcome onClosedPipe = Run({"entries", source}, pipeEnds[1]);
    close(pipeEnds[1]);
    EXPECT_EQ(onClosedPipe.status, 2);
    EXPECT_NE(onClosedPipe.err.find("standard output"), std::string::npos) << onClosedPipe.err;
}

// Files of a few hundred kilobytes, which the parallel paths take once a worker count is
// chosen: every command's output is the same bytes whatever the count. A source with
// placeholders and end marks for check to find, repeats, sections and blank lines; a
// destination with every other key translated, unknown keys and a second translation.
TEST_F(CliTest, EveryWorkerCountGivesTheSameBytes) {
    constexpr int kEntries = 24000;
    std::string en = "[Quillon]\r\nINTL_CHARSET=WESTERN_CHARSET\r\n", de = "[Quillon]\n", fr = "[Quillon]\n";
    for (int i = 0; i < kEntries; ++i) {
        const std::string n = std::to_string(i);
        // Every fifth text has a placeholder and a full stop, for example "Say %s to 5.", while
        // the German text for key 5 has neither.
        en += "KEY_" + n + "=" + (i % 5 ? "Text number " + n : "Say %s to " + n + ".") + "\r\n";
        // Twelve times the section is interrupted by [Other], which repeats the current key, and
        // then opened again, so its entries are spread over several pieces of the file.
        if (i % 2000 == 0) en += "\r\n[Other]\r\n; comment\r\nKEY_" + n + "=again\r\n[Quillon]\r\n";
        // The literal is split because b and e are hex digits and would otherwise be read as part
        // of the \xDC escape.
        if (i % 2) de += "KEY_" + n + "=\xDC" "bersetzung " + n + "\n";
        if (i % 3 == 0) fr += "KEY_" + n + "=Traduction " + n + (i % 4 ? "\n" : ".\n");
        if (i % 997 == 0) de += "GONE_" + n + "=old\n";
    }
    const std::string source = File("en.lang", en), dest = File("de.lang", de), other = File("fr.lang", fr);
    // A five-digit row takes about 29 bytes, so 24000 rows come to roughly 700 KB, below this
    // limit of 1 MiB. Raising kEntries much would break it.
    ASSERT_LT(en.size(), std::size_t{1} << 20);

    // Times in the output are masked, since two rounds may run in different minutes.
    const std::regex date(R"(\d{4}-\d\d-\d\d \d\d:\d\d\+0000)");
    const auto outputsAt = [&](const std::vector<std::string>& jobs) {
        const auto run = [&](std::vector<std::string> args, const std::string& written = {}) {
            // The options go right after the command name, so args must not be empty. An empty
            // jobs list inserts nothing and leaves the count to the environment.
            args.insert(args.begin() + 1, jobs.begin(), jobs.end());
            const Outcome outcome = Run(args);
            // Status, both streams and the written file are joined into one string, so a
            // difference in any of them shows.
            std::string text = std::to_string(outcome.status) + "\n" + outcome.out + outcome.err;
            if (!written.empty()) text += ReadAll(written);
            return std::regex_replace(text, date, "DATE");
        };
        // A braced list is evaluated from left to right, and the order matters: the exports of
        // fr.po and fr.xlf must run before the imports that read them. The tests below use the
        // positions as indexes. The files stay between rounds, so later rounds write over existing
        // output.
        return std::vector<std::string>{
            run({"sync", source, dest, "--output", Path("synced.lang")}, Path("synced.lang")),
            run({"check", source, dest}),
            run({"check", source, other, "--json"}),
            run({"export", source, dest, Path("de.po")}, Path("de.po")),
            run({"export", source, dest, Path("de.xliff")}, Path("de.xliff")),
            run({"export", source, other, Path("fr.po")}),
            run({"export", source, other, Path("fr.xlf")}),
            run({"import", dest, Path("fr.po"), "--output", Path("from-po.lang")}, Path("from-po.lang")),
            run({"import", dest, Path("fr.xlf"), "--output", Path("from-xliff.lang")}, Path("from-xliff.lang")),
        };
    };
    const std::vector<std::string> one = outputsAt({"--jobs", "1"});
    // Index 7 is the import from fr.po. Key 2997 is odd and a multiple of 3, so dest had a German
    // text for it and the French one can only come from the import.
    EXPECT_NE(one[7].find("Traduction 2997"), std::string::npos);  // the import took the translations
    for (const char* jobs : {"2", "3", "8"}) {
        SCOPED_TRACE(jobs);
        const std::vector<std::string> many = outputsAt({"--jobs", jobs});
        // A plain comparison inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both
        // strings, which can be hundreds of kilobytes.
        for (std::size_t i = 0; i < one.size(); ++i) EXPECT_TRUE(many[i] == one[i]) << "output " << i;
    }
    // The environment's count, and one it does not hold, read by every program.
    for (const char* jobs : {"3", "many"}) {
        SCOPED_TRACE(jobs);
        ASSERT_EQ(setenv("PARLEX_JOBS", jobs, 1), 0);
        const std::vector<std::string> fromEnvironment = outputsAt({});
        // Removed straight after the runs, before any expectation, so that the setting does not
        // reach later tests in this process.
        unsetenv("PARLEX_JOBS");
        for (std::size_t i = 0; i < one.size(); ++i) EXPECT_TRUE(fromEnvironment[i] == one[i]) << "output " << i;
    }
}

}  // namespace
