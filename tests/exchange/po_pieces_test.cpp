// A PO file read by libgettextpo in pieces (po_pieces.h, po_piece_reader.h) gives what one read
// of the whole file gives, or owns up that it cannot, and the reader then reads it whole.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "exchange_fixture.h"
#include "import_translations.h"
#include "parallel.h"
#include "po/po_charset.h"
#include "po/po_piece_file.h"
#include "po/po_piece_reader.h"
#include "po/po_pieces.h"
#include "translation_units.h"

namespace parlex::exchange::test {
namespace {

constexpr std::string_view kUtf8Header =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Language: ru\\n\"\n";

struct Cut {
    const char* name;
    std::string text;  // '^' marks the first cut; none, no cut
};

TEST(PoPieces, CutsAfterAMessageAndBeforeTheCommentsOfTheNext) {
    const Cut cuts[] = {
        {"header and flags", "msgid \"\"\nmsgstr \"h\"\n^\n#, fuzzy\nmsgctxt \"a\"\nmsgid \"x\"\nmsgstr \"1\"\n"},
        {"wrapped msgstr", "msgid \"x\"\nmsgstr \"\"\n\"1\"\n  \"2\"\n^msgctxt \"b\"\nmsgid \"y\"\nmsgstr \"\"\n"},
        {"plural forms", "msgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\"\n^msgid \"y\"\nmsgstr \"\"\n"},
        {"obsolete after active", "msgid \"x\"\nmsgstr \"1\"\n^#~ msgctxt \"b\"\n#~ msgid \"y\"\n#~ msgstr \"2\"\n"},
        {"active after obsolete", "#~ msgid \"x\"\n#~ msgstr \"1\"\n^#~| msgid \"old\"\nmsgid \"y\"\nmsgstr \"2\"\n"},
        {"CR LF", "msgid \"x\"\r\nmsgstr \"1\"\r\n^\r\n#. note\r\nmsgid \"y\"\r\nmsgstr \"2\"\r\n"},
        // A backslash at a line's end carries a string (or the whitespace) onto the next line,
        // whose first word then means nothing.
        {"string carried on", "msgid \"x\"\nmsgstr \"a\\\nmsgid \\\"q\\\"\"\nmsgid \"y\"\nmsgstr \"b\"\n^msgid \"z\"\nmsgstr \"\"\n"},
        {"whitespace carried on", "msgid \"x\"\nmsgstr \"a\" \\\nmsgid \"y\"\nmsgstr \"b\"\n^msgid \"z\"\nmsgstr \"\"\n"},
        {"string behind a comment", "msgid \"x\"\nmsgstr \"a\"\n# c\n\"b\"\nmsgid \"y\"\nmsgstr \"c\"\n^msgid \"z\"\nmsgstr \"\"\n"},
        {"CR inside a line", "msgid \"x\"\nmsgstr \"1\"\rmsgid \"y\"\nmsgid \"z\"\nmsgstr \"2\"\n^msgid \"w\"\nmsgstr \"\"\n"},
        {"two keywords on a line", "msgid \"x\" msgstr \"1\"\nmsgid \"y\"\nmsgstr \"2\"\n^msgid \"z\"\nmsgstr \"\"\n"},
        {"unknown word", "msgid \"x\"\nmsgstr \"1\"\nmsgfoo \"?\"\nmsgid \"y\"\nmsgstr \"2\"\n^msgid \"z\"\nmsgstr \"\"\n"},
        {"only comments", "# a\n#, fuzzy\n\n"},
        {"one message", "msgid \"x\"\nmsgstr \"1\"\n\n# trailing\n"},
        {"UTF-16", std::string("m\0s\0g\0i\0d\0 \0\"\0\"\0\n\0m\0s\0g\0s\0t\0r\0 \0\"\0\"\0\n\0\n\0m\0s\0g\0i\0d\0", 46)},
    };
    for (const Cut& cut : cuts) {
        std::string text = cut.text;
        const std::size_t marker = text.find('^');
        if (marker != std::string::npos) text.erase(marker, 1);
        EXPECT_EQ(NextPieceStart(text, 0), marker) << cut.name;
    }
}

TEST(PoPieces, ACutFromTheMiddleWaitsForAMsgstrSeenAfterIt) {
    const std::string text = "msgid \"a\"\nmsgstr \"1\"\nmsgid \"b\"\nmsgstr \"2\"\nmsgid \"c\"\nmsgstr \"3\"\n";
    const std::size_t b = text.find("msgid \"b\"");
    const std::size_t c = text.find("msgid \"c\"");
    EXPECT_EQ(NextPieceStart(text, 1), b);
    EXPECT_EQ(NextPieceStart(text, b), c);       // from a line start: that line's own msgstr first
    EXPECT_EQ(NextPieceStart(text, b + 3), c);   // from within the line: the next line on
    EXPECT_EQ(NextPieceStart(text, c), std::string::npos);
    EXPECT_EQ(NextPieceStart(text, text.size()), std::string::npos);
}

TEST(PoPieces, DomainLinesAndUtf8) {
    const std::pair<const char*, bool> domains[] = {
        {"domain \"x\"\n", true},   {"msgstr \"1\"\n  domain \"x\"\n", true}, {"#~ domain \"x\"\n", true},
        {"msgstr \"a domain\"\n", false}, {"\"domain\"\n", false}, {"# domain\n", false},
    };
    for (const auto& [text, has] : domains) EXPECT_EQ(HasDomainLine(text), has) << text;

    const std::string ascii(40, 'a');
    const std::pair<std::string, bool> texts[] = {
        {ascii, true},          {"Съешь же ещё", true},  {"\xEF\xBB\xBF" "ab", true},  {"\xF0\x9F\x98\x80", true},
        {"\xD0", false},        {"\xD0" "A", false},        {"\xC0\xAF", false},      {"\xED\xA0\x80", false},      {"\xF4\x90\x80\x80", false},
        {ascii + "\xFF", false}, {"\xE2\x82", false},     {"\x80" + ascii, false},
    };
    for (const auto& [text, valid] : texts) EXPECT_EQ(IsValidUtf8(text), valid) << text;
}

using Listed = std::tuple<std::vector<std::tuple<std::string, std::string, bool>>, std::size_t>;

Listed List(const TranslationUnits& units) {
    Listed listed;
    for (const TranslationUnit& unit : units.units())
        std::get<0>(listed).emplace_back(std::string(unit.key), std::string(unit.translation), unit.fuzzy);
    std::get<1>(listed) = units.keyless();
    return listed;
}

class PoPiecesRead : public ExchangeTest {
protected:
    // Whether the pieces stood for the file; when they did, that they gave the whole read's
    // units. Pieces of one message each, read by three children.
    bool StandsFor(const std::string& text, const std::string& name = "piece.po") {
        TranslationUnits whole;
        const std::string path = File(name, text);
        const IoResult read = ReadTranslationUnits(path, ExchangeFormat::Po, whole);
        TranslationUnits pieces;
        int forked = 0;
        // As the reader does: a file in another charset is read in pieces from its UTF-8 copy.
        Utf8PoCopy copy;
        if (!copy.Make(path, nullptr).ok()) return false;
        const std::string& piecesOf = copy.path().empty() ? path : copy.path();
        if (!ReadPoUnitsInPieces(piecesOf, PieceReading{.pieceBytes = 1, .workers = 3, .forked = [&] { ++forked; }}, pieces))
            return false;
        EXPECT_EQ(forked, 1) << "told of the forks once";
        EXPECT_TRUE(read.ok()) << read.message() << "\n" << text;
        EXPECT_EQ(List(pieces), List(whole)) << text;
        return true;
    }
};

// Read in windows from four bytes on, every cut is the one the whole bytes give.
TEST_F(PoPiecesRead, TheFileReadInWindowsCutsAsItsBytes) {
    const std::string text = std::string(kUtf8Header) +
                             "\n#, fuzzy\nmsgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\\\n\"\nmsgid \"b\"\nmsgstr \"\"\n\"y\"\n\r\n"
                             "msgid \"c\"\nmsgstr \"1\"\rmsgid \"d\"\nmsgid \"e\"\nmsgstr \"2\"\n#~ msgid \"f\"\n#~ msgstr \"3\"";
    const PieceFile file(File("windows.po", text));
    ASSERT_TRUE(file.ok());
    for (std::size_t from = 0; from <= text.size() + 1; ++from)
        EXPECT_EQ(file.NextPieceStart(from, 4), NextPieceStart(text, from)) << from;
    std::string bytes;
    ASSERT_TRUE(file.Read(text.size() - 3, 10, bytes));
    EXPECT_EQ(bytes, text.substr(text.size() - 3));
    ASSERT_TRUE(file.Read(text.size() + 5, 10, bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(PieceFile(Path("absent.po")).ok());
}

TEST_F(PoPiecesRead, FilesAsGettextsToolsWriteThemStand) {
    const std::string merged = std::string(kUtf8Header) +
                               "\n#. a note\n#: file.c:1\nmsgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\"\n\"пер\"\n\"вый\"\n"
                               "\n#, fuzzy, c-format\n#| msgid \"old\"\nmsgctxt \"B\"\nmsgid \"b %d\"\nmsgstr \"б %d\"\n"
                               "\nmsgid \"keyless\"\nmsgstr \"без ключа\"\n"
                               "\nmsgctxt \"C\"\nmsgid \"c\"\nmsgid_plural \"cs\"\nmsgstr[0] \"в\"\nmsgstr[1] \"вв\"\n"
                               "\nmsgctxt \"A\"\nmsgid \"a again\"\nmsgstr \"последний\"\n"
                               "\n#~ msgctxt \"D\"\n#~ msgid \"d\"\n#~ msgstr \"г\"\n";
    EXPECT_TRUE(StandsFor(merged));
    std::string crlf;
    for (const char c : merged) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(StandsFor(crlf));

    // Read in the header's charset: each piece gets the header in front.
    EXPECT_TRUE(StandsFor("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                          "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\xE9t\xE9\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"\xFC\"\n"));
    // Shift_JIS "ソ" ends in the byte of a backslash, which the library reads as one only
    // before it has taken up the header's charset.
    EXPECT_TRUE(StandsFor("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=SHIFT_JIS\\n\"\n\n"
                          "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\x83\x5C\"\n\n# \x83\x5C\nmsgctxt \"B\"\n"
                          "msgid \"b\"\nmsgstr \"\x83\x5C\x83\x5C\"\n\n#| msgid \"\x83\x5C\"\nmsgctxt \"C\"\nmsgid \"c\"\n"
                          "msgstr \"x\"\n\n#, fuzzy\nmsgctxt \"D\"\nmsgid \"d\"\nmsgstr \"\x83\x5C\"\n"));
    // No charset: the library takes the bytes as they are, in the whole file and in pieces alike
    // (the import then refuses them unless they are UTF-8).
    EXPECT_TRUE(StandsFor("msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\xC3\xBF\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"\xC3\xBE\"\n"));
    EXPECT_TRUE(StandsFor("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CHARSET\\n\"\n\n"
                          "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"y\"\n"));
}

// Plain strings go to the library as stand-ins and come back into what it read; strings that
// only look plain, or that read like a stand-in, come through the library as they are.
TEST_F(PoPiecesRead, StringsTakenOutForTheLibraryComeBackAsItReadsThem) {
    const std::string head = std::string(kUtf8Header) + "\nmsgctxt \"H\"\nmsgid \"h\"\nmsgstr \"0\"\n\n";
    const std::pair<const char*, std::string> stand[] = {
        {"plain", "msgctxt \"A b\"\nmsgid \"a\"\nmsgstr \"Ärger\"\n"},
        {"CR LF", "msgctxt \"A\"\r\nmsgid \"a\"\r\nmsgstr \"1\"\r\n"},
        {"continued after a blank line", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"1\"\n\n  \"2\"\n"},
        {"continued msgid", "msgctxt \"A\"\nmsgid \"a\"\n\"b\"\nmsgstr \"1\"\n"},
        {"escapes", "msgctxt \"A\\tB\"\nmsgid \"a\\\"\"\nmsgstr \"1\\n\"\n"},
        {"blank after the quote", "msgctxt \"A\" \nmsgid \"a\"\t\nmsgstr \"1\" \n"},
        {"after a backslash", "msgctxt \"A\"\nmsgid \"a\" \\\nmsgstr \"1\"\n"},
        {"plural", "msgctxt \"A\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"1\"\nmsgstr[1] \"2\"\n"},
        {"empty strings", "msgctxt \"\"\nmsgid \"a\"\nmsgstr \"\"\n"},
        {"obsolete", "#~ msgctxt \"A\"\n#~ msgid \"a\"\n#~ msgstr \"1\"\n"},
    };
    for (const auto& [name, message] : stand) EXPECT_TRUE(StandsFor(head + message + "\nmsgctxt \"Z\"\nmsgid \"z\"\nmsgstr \"9\"\n")) << name;
    // Read as a stand-in would be, the piece cannot stand for its part.
    for (const char* forged : {"msgstr \"\\0010\"\n", "msgstr \"\\0011\"\n", "msgstr \"\x01" "0\"\n"})
        EXPECT_FALSE(StandsFor(head + "msgctxt \"A\"\nmsgid \"a\"\n" + forged)) << forged;
    // The same message twice is told by the stand-ins' strings too.
    EXPECT_FALSE(StandsFor(head + "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"1\"\n\nmsgctxt \"A\"\nmsgid \"a\"\nmsgstr \"2\"\n"));
}

TEST_F(PoPiecesRead, WhatOneReadAloneTellsSendsTheFileToTheWholeRead) {
    const std::string body = "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"1\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"2\"\n\n";
    const std::pair<const char*, std::string> cases[] = {
        {"repeated message", std::string(kUtf8Header) + "\n" + body + "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"3\"\n"},
        {"repeated obsolete", std::string(kUtf8Header) + "\n" + body + "#~ msgctxt \"A\"\n#~ msgid \"a\"\n#~ msgstr \"3\"\n"},
        {"late header", body + "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"},
        // Read before the header's charset is taken up, the comment carries on over "msgctxt".
        {"header without a cut behind it", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=SHIFT_JIS\\n\"\n\n"
                                           "# \x83\x5C\nmsgctxt \"A\"\nmsgid \"a\"\nmsgstr \"1\"\n\n" + body},
        {"obsolete header", "#~ msgid \"\"\n#~ msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + body},
        {"domain", std::string(kUtf8Header) + "\n" + body + "domain \"other\"\n\nmsgctxt \"C\"\nmsgid \"c\"\nmsgstr \"3\"\n"},
        {"not UTF-8", std::string(kUtf8Header) + "\n" + body + "msgctxt \"C\"\nmsgid \"c\"\nmsgstr \"\xFF\"\n"},
        {"not UTF-8 in a comment", std::string(kUtf8Header) + "\n" + body + "# \xFF\nmsgctxt \"C\"\nmsgid \"c\"\nmsgstr \"3\"\n"},
        {"syntax error", std::string(kUtf8Header) + "\n" + body + "msgctxt \"C\"\nmsgstr \"3\"\n\nmsgid \"d\"\nmsgstr \"4\"\n"},
        {"unknown charset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KLINGON\\n\"\n\n" + body},
    };
    for (const auto& [name, text] : cases) EXPECT_FALSE(StandsFor(text)) << name;
}

// Forked from a process with other threads, a child must not need iconv, whose lock another
// thread may have held at the fork: a file in another charset is read from its UTF-8 copy,
// whose pieces the children read byte by byte.
TEST_F(PoPiecesRead, WithOtherThreadsRunningFilesInAnyCharsetAreReadInPieces) {
    const std::string body = "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\xE9\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"\xFC\"\n";
    const std::string latin1 = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n" + body;
    const std::string utf8 = std::string(kUtf8Header) + "\nmsgctxt \"A\"\nmsgid \"a\"\nmsgstr \"é\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"ü\"\n";
    std::promise<void> done;
    std::future<void> other = InBackground([finished = done.get_future()] { finished.wait(); });
    EXPECT_TRUE(StandsFor(latin1, "latin1.po"));
    EXPECT_TRUE(StandsFor(utf8, "utf8.po"));
    EXPECT_TRUE(StandsFor(utf8.substr(std::string_view(kUtf8Header).size() + 1), "no-header.po"));
    done.set_value();
    other.get();
    EXPECT_TRUE(StandsFor(latin1, "latin1.po"));
}

// Files made of well-formed messages and of lines that break or bend them, at random: the pieces
// never give other units than the whole read.
TEST_F(PoPiecesRead, RandomFilesNeverReadOtherwise) {
    const char* lines[] = {"# comment\n", "#, fuzzy\n", "\n", "\r\n", "\"more\"\n", "msgstr \"x\\\n", "\\\n",
                           "msgid \"q\" msgstr \"r\"\n", "#~ msgstr \"o\"\n", "msgid_plural \"p\"\n",
                           "msgstr[0] \"a\"\nmsgstr[1] \"b\"\n", "msgstr \"\xD0\xB4\"\r", "domain \"d\"\n", "msgid \"\"\n"};
    std::mt19937 random(20261222);
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    int stood = 0;
    constexpr int kFiles = 300;
    for (int file = 0; file < kFiles; ++file) {
        std::string text = pick(3) ? std::string(kUtf8Header) + "\n" : std::string();
        for (int message = pick(8) + 1; message > 0; --message) {
            if (pick(3) == 0) text += pick(2) ? "#, fuzzy\n" : "# note\n";
            const std::string key = std::to_string(pick(12));
            const std::string prefix = pick(8) == 0 ? "#~ " : "";
            if (pick(6)) text += prefix + "msgctxt \"k" + key + "\"\n";
            text += prefix + "msgid \"s" + std::to_string(pick(3)) + "\"\n";
            text += prefix + "msgstr \"т" + key + "\"\n";
            if (pick(3) == 0) text += "\"" + key + "\"\n";
            if (pick(6) == 0) text += lines[pick(std::size(lines))];
            if (pick(2)) text += "\n";
        }
        if (StandsFor(text, "random" + std::to_string(file) + ".po")) ++stood;
        if (HasFailure()) return;
    }
    // Most files are well formed; they must really have been read in pieces.
    EXPECT_GT(stood, kFiles / 4);
}

// Through the reader the batch tool and the window call: a file large enough to be read in
// pieces gives every unit, and a problem deep in it the library's own message and line.
TEST_F(PoPiecesRead, LargeFilesReadInPiecesAndTheirProblemsWhole) {
    std::string text = std::string(kUtf8Header) + "\n";
    constexpr int kMessages = 40000;
    for (int i = 0; i < kMessages; ++i) {
        text += (i % 7 == 0 ? "#, fuzzy\n" : "") + std::string("msgctxt \"Key.") + std::to_string(i) +
                "\"\nmsgid \"Source text number " + std::to_string(i) + "\"\nmsgstr \"Перевод " + std::to_string(i) +
                "\"\n\n";
    }
    ASSERT_GT(text.size(), std::size_t{3} << 20);  // the reader reads pieces from 2 MiB on
    // A thread started once the reader forks no more does not keep it from reading in pieces.
    std::future<void> beside;
    ImportFile file = ReadImportFile(File("large.po", text), [&] {
        EXPECT_FALSE(beside.valid()) << "told twice";
        beside = InBackground([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    });
    ASSERT_TRUE(beside.valid());
    beside.get();
    const IoResult& read = file.error;
    TranslationUnits& units = file.units;
    ASSERT_TRUE(read.ok()) << read.message();
    ASSERT_EQ(units.units().size(), std::size_t{kMessages});
    for (int i : {0, 1, 7, kMessages / 2, kMessages - 1}) {
        const TranslationUnit& unit = units.units()[i];
        EXPECT_EQ(unit.key, "Key." + std::to_string(i));
        EXPECT_EQ(unit.translation, "Перевод " + std::to_string(i));
        EXPECT_EQ(unit.fuzzy, i % 7 == 0);
    }

    const auto lineOf = [&](std::size_t offset) {
        return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n')) + 1;
    };
    struct Problem {
        const char* name;
        std::string text;
        std::size_t line;
        const char* message;
    };
    const std::size_t late = text.find("msgctxt \"Key.39000\"");
    std::string unknownKeyword = text;
    unknownKeyword.insert(late, "msgfoo \"x\"\n");
    std::string repeated = text + "msgctxt \"Key.3\"\nmsgid \"Source text number 3\"\nmsgstr \"снова\"\n";
    const Problem problems[] = {
        {"unknown keyword", unknownKeyword, lineOf(late), "keyword \"msgfoo\" unknown"},
        {"repeated message", repeated, lineOf(text.size()) + 1, "duplicate message definition"},
    };
    for (const Problem& problem : problems) {
        std::size_t line = 0;
        const std::string path = File("problem.po", problem.text);
        const IoResult failed = ReadTranslationUnits(path, ExchangeFormat::Po, units, &line);
        EXPECT_EQ(failed.message(), path + ":" + std::to_string(problem.line) + ": " + problem.message) << problem.name;
        EXPECT_EQ(line, problem.line) << problem.name;
        EXPECT_TRUE(units.units().empty()) << problem.name;
    }
}

}  // namespace
}  // namespace parlex::exchange::test
