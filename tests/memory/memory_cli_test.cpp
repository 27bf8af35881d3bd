// parlex-cli's memory commands and pretranslate, on real files in a temporary folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "code_page.h"
#include "temp_folder.h"
#include "whole_file.h"

namespace {

namespace test = parlex::test;

// The test files declare RUSSIAN_CHARSET, so the bytes written for them have to come from the same
// code page, CP1251.
constexpr int kRussianCharset = 204;

// Runs the real program, so the steps of a test share nothing but files: the .lang files and
// memory.sqlite, which one command fills and a later one reads.
class MemoryCliTest : public test::TempFolderTest {
protected:
    test::ProgramOutcome Run(std::vector<std::string> args) const {
        // Goes after the command's own arguments, so every Run in a test opens the same memory;
        // even the bare "memory" case gets this option.
        args.insert(args.end(), {"--memory", Path("memory.sqlite")});
        return test::RunProgram(PARLEX_CLI, args);
    }
    // A destination file in CP1251 from UTF-8 lines, laid out as a sync lays it out.
    std::string Russian(std::string_view name, std::string_view utf8) const {
        const std::string path = Write(name, parlex::MakeCodePage(kRussianCharset)->EncodeFromUtf8(utf8).bytes);
        // Sync reads en.lang, so a test must write that file before it calls Russian. EXPECT is
        // used because ASSERT returns without a value and cannot stand in a function that returns
        // a string.
        EXPECT_EQ(test::RunProgram(PARLEX_CLI, {"sync", Path("en.lang"), path}).status, 0);
        return path;
    }
};

// All the tests below share these entries, and some expectations hang on them: SAVE differs from
// CLOSE by one word, and YEN and QUIT match the imported units.
constexpr std::string_view kSource =
    "[Quillon]\r\nINTL_FONT=Arial\r\nINTL_CHARSET=DEFAULT_CHARSET\r\nOPEN=Open the file\r\nCLOSE=Close the file\r\n"
    "COUNT=Deleted %1 of %2\r\nYEN=Price in yen\r\nQUIT=Quit\r\nSAVE=Save the file\r\n";

// Both destinations go through the same sync, so they can be compared byte for byte once filled.
// Of the six texts, the memory has translations for OPEN, CLOSE and COUNT, which gives the 3 in
// the message; QUIT is empty in the file added and stays empty in the copy.
TEST_F(MemoryCliTest, PretranslateFillsExactlyWhatTheMemoryHoldsAtOneHundred) {
    Write("en.lang", kSource);
    const std::string full = Russian("app-ru.lang",
                                     "[Quillon]\r\nINTL_FONT=Arial\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\nOPEN=Открыть файл\r\n"
                                     "CLOSE=Закрыть файл\r\nCOUNT=Удалено %1 из %2\r\nQUIT=\r\n");
    ASSERT_EQ(Run({"memory", "add", Path("en.lang"), full}).status, 0);
    const std::string empty = Russian("copy-ru.lang", "[Quillon]\r\nINTL_FONT=Arial\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n");
    const test::ProgramOutcome filled = Run({"pretranslate", Path("en.lang"), empty});
    ASSERT_EQ(filled.status, 0) << filled.err;
    EXPECT_EQ(test::ReadAll(empty), test::ReadAll(full));  // SAVE is only near CLOSE: not at 100
    EXPECT_NE(filled.err.find("parlex-cli: filled OPEN (100 %)\n"), std::string::npos) << filled.err;
    EXPECT_NE(filled.err.find("filled 3 empty translations"), std::string::npos) << filled.err;

    const std::string lower = Russian("low-ru.lang", "[Quillon]\r\nINTL_FONT=Arial\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n");
    ASSERT_EQ(Run({"pretranslate", Path("en.lang"), lower, "--min-score", "60"}).status, 0);
    // At 60, SAVE takes the translation of CLOSE, one word off. The file is read as raw bytes, so
    // the text looked for is encoded to CP1251 first.
    EXPECT_NE(test::ReadAll(lower).find(parlex::MakeCodePage(kRussianCharset)->EncodeFromUtf8("SAVE=Закрыть файл").bytes),
              std::string::npos);
}

// One character that does not fit refuses the whole run: QUIT also has a match and could be
// encoded, but must be neither written nor reported as filled.
TEST_F(MemoryCliTest, PretranslateWritesNothingWhenTheCodePageCannotHoldAFill) {
    Write("en.lang", kSource);
    Write("yen.tmx", R"(<?xml version="1.0"?><tmx version="1.4"><header srclang="en" segtype="sentence" o-tmf="x"
        adminlang="en" datatype="plaintext" creationtool="t" creationtoolversion="1"/><body>
        <tu><tuv xml:lang="en"><seg>Price in yen</seg></tuv><tuv xml:lang="ru"><seg>Цена в ¥</seg></tuv></tu>
        <tu><tuv xml:lang="en"><seg>Quit</seg></tuv><tuv xml:lang="ru"><seg>Выход</seg></tuv></tu></body></tmx>)");
    ASSERT_EQ(Run({"memory", "import", Path("yen.tmx")}).status, 0);
    const std::string dest = Russian("app-ru.lang", "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n");
    // Read after Russian has run sync, so the changes sync makes are not taken for writes by
    // pretranslate.
    const std::string before = test::ReadAll(dest);
    const test::ProgramOutcome refused = Run({"pretranslate", Path("en.lang"), dest});
    // 1 is a run that was refused; bad command lines end with 2.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("parlex-cli: YEN: CP1251 cannot hold \"¥\" U+00A5\n"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("filled QUIT"), std::string::npos) << refused.err;
    EXPECT_EQ(test::ReadAll(dest), before);
}

TEST_F(MemoryCliTest, SuggestPrintsScoreSourceTranslationAndOrigin) {
    Write("en.lang", kSource);
    const std::string ru = Russian("app-ru.lang",
                                   "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\nOPEN=Открыть файл\r\nCLOSE=Закрыть файл\r\n");
    ASSERT_EQ(Run({"memory", "add", Path("en.lang"), ru}).status, 0);
    const test::ProgramOutcome out = Run({"memory", "suggest", "Open the file", "--language", "ru", "--max", "2"});
    ASSERT_EQ(out.status, 0) << out.err;
    // The program prints the resolved path, which differs from Path() where the temporary folder
    // is reached through a symbolic link.
    const std::string origin = std::filesystem::canonical(ru).string();
    // Compares the first line only. Without any newline, npos + 1 wraps to 0 and the empty result
    // fails the comparison.
    EXPECT_EQ(out.out.substr(0, out.out.find('\n') + 1), "100\tOpen the file\tОткрыть файл\t" + origin + "\n");
    // Starts at the tab, leaving the second score open.
    EXPECT_NE(out.out.find("\tClose the file\tЗакрыть файл\t"), std::string::npos) << out.out;

    const test::ProgramOutcome stats = Run({"memory", "stats"});
    // Cut before the file size, which is not fixed. Only OPEN and CLOSE have translations, so
    // entries without one must not count as units.
    EXPECT_EQ(stats.out.substr(0, stats.out.find("file bytes")), "units ru 2\nunits total 2\n");
}

TEST_F(MemoryCliTest, BadCommandLinesFailWithStatusTwo) {
    Write("en.lang", kSource);
    // This file exists, so the add case below fails for its name and not for a missing file.
    Write("plain.lang", "[Quillon]\r\nOPEN=x\r\n");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"memory"},
             {"memory", "frobnicate"},
             {"memory", "add", Path("en.lang"), Path("plain.lang")},  // no language in the name
             {"memory", "suggest", "text"},                           // no --language
             {"memory", "suggest", "text", "--language", "ru", "--max", "0"},
             {"memory", "export", Path("out.xml")},
             {"pretranslate", Path("en.lang"), Path("missing-ru.lang"), "--min-score", "101"},
             {"memory", "import", Path("nothing.tmx")},
         }) {
        const test::ProgramOutcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2) << args[1];
        // rfind from position 0 can match only at the start, so this checks the prefix of the
        // message.
        EXPECT_EQ(outcome.err.rfind("parlex-cli: ", 0), 0u) << outcome.err;
    }
}

}  // namespace
