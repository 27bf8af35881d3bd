// Export and import of an untouched pair change no byte; texts of every code page survive
// the way through UTF-8 byte for byte.

#include "exchange_fixture.h"

namespace parlex::exchange::test {
namespace {

struct CodePageText {
    const char* charset;
    std::string bytes;  // characters the code page holds, some beyond ASCII
};

const CodePageText kTexts[] = {
    {"ANSI_CHARSET", "caf\xE9 \x80 \x9C\xC6\xFF"},
    {"DEFAULT_CHARSET", "\xE4\xF6\xFC\xDF \x84\x93\x94"},
    {"SYMBOL_CHARSET", "\xA9\xAE\xB0"},
    {"MAC_CHARSET", "\x8E\xA5\x80\xD2\xD3"},
    {"SHIFTJIS_CHARSET", "\x93\xFA\x96\x7B\x95\x5C \\n \x83\x65\x83\x58\x83\x67"},  // 0x5C as a trail byte
    {"HANGEUL_CHARSET", "\xC7\xD1\xB1\xDB \\n"},
    {"JOHAB_CHARSET", "\xD0\x65 \\n"},
    {"GB2312_CHARSET", "\xD6\xD0\xCE\xC4"},
    {"CHINESEBIG5_CHARSET", "\xA4\xA4\xA4\xE5 \xA5\x5C"},
    {"GREEK_CHARSET", "\xC1\xE8\xDE\xED\xE1"},
    {"TURKISH_CHARSET", "\xFE\xF0\xDD\xFD"},
    {"VIETNAMESE_CHARSET", "Vi\xEA\xF2t"},  // a base letter and a combining mark
    {"HEBREW_CHARSET", "\xF9\xEC\xE5\xED"},
    {"ARABIC_CHARSET", "\xD3\xE1\xC7\xE3"},
    {"BALTIC_CHARSET", "\xE0\xF0"},
    {"RUSSIAN_CHARSET", "\xCF\xF0\xE8\xE2\xE5\xF2 \xB8\xA8"},
    {"THAI_CHARSET", "\xCA\xC7\xD1\xCA\xB4\xD5"},
    {"EASTEUROPE_CHARSET", "\xB9\xE8\x8A\x9E"},
    {"OEM_CHARSET", "\x82\xB0\xE1"},
};

const std::string kSource = LangFile("ANSI_CHARSET", {"Text=The text", "Ascii=Plain", "Empty=Not translated"});

std::string DestFile(std::string_view charset, std::string_view text, std::string_view ascii) {
    return "[Quillon]\r\nINTL_FONT=Tahoma\r\nINTL_CHARSET=" + std::string(charset) + "\r\nText=" + std::string(text) +
           "\r\nAscii=" + std::string(ascii) + "\r\nEmpty=\r\n";
}

TEST_F(ExchangeTest, TextsOfEveryCodePageSurviveByteForByte) {
    const std::string source = File("en.lang", kSource);
    const std::string ascii = "plain \"quoted\" <b>&amp;</b> \\n\ttab";
    for (const CodePageText& text : kTexts) {
        for (const char* output : {"x.po", "x.xlf"}) {
            SCOPED_TRACE(std::string(text.charset) + " " + output);
            const std::string translated = DestFile(text.charset, text.bytes, ascii);
            const std::string dest = File("x.lang", translated);
            ASSERT_EQ(Run({"export", source, dest, Path(output)}).status, 0);
            // Into the untouched pair, and into the same file without its translations: the
            // second takes every text through the code page's encoder.
            EXPECT_EQ(Run({"import", dest, Path(output), "--output", File("copy.lang", translated)}).status, 0);
            EXPECT_EQ(ReadAll(Path("copy.lang")), translated);
            const Outcome filled =
                Run({"import", File("empty.lang", DestFile(text.charset, "", "")), Path(output)});
            EXPECT_EQ(filled.status, 0) << filled.err;
            EXPECT_EQ(ReadAll(Path("empty.lang")), translated);
        }
    }
}

TEST_F(ExchangeTest, BytesTheCodePageLacksSurviveAnUntouchedRoundTrip) {
    // They decode as U+FFFD, which no code page encodes; the import keeps such a text as the
    // file has it rather than refusing it.
    const std::string source = File("en.lang", kSource);
    const CodePageText undefined[] = {
        {"RUSSIAN_CHARSET", "a\x98" "b"},
        {"ANSI_CHARSET", "\x81\x8D\x8F\x90\x9D"},
        {"SHIFTJIS_CHARSET", "\x85\x40 \xA0"},
        {"GREEK_CHARSET", "\xAA\xD2\xFF"},
    };
    for (const CodePageText& text : undefined) {
        for (const char* output : {"x.po", "x.xlf"}) {
            SCOPED_TRACE(std::string(text.charset) + " " + output);
            const std::string translated = DestFile(text.charset, text.bytes, "plain");
            const std::string dest = File("x.lang", translated);
            ASSERT_EQ(Run({"export", source, dest, Path(output)}).status, 0);
            const Outcome imported = Run({"import", dest, Path(output), "--output", File("copy.lang", translated)});
            EXPECT_EQ(imported.status, 0) << imported.err;
            EXPECT_EQ(ReadAll(Path("copy.lang")), translated);
        }
    }
}

// The sample pairs, when this machine has them: the destination is first brought into the
// source's order by sync, as a translator's file is after a save.
TEST_F(ExchangeTest, SamplePairsRoundTrip) {
    const fs::path samples = PARLEX_SAMPLES_DIR;
    const std::pair<const char*, const char*> pairs[] = {{"git-en.lang", "git-ru.lang"},
                                                         {"postgres-en.lang", "postgres-ja.lang"}};
    for (const auto& [sourceName, destName] : pairs)
        if (!fs::exists(samples / sourceName) || !fs::exists(samples / destName))
            GTEST_SKIP() << "no sample pairs in " << samples;
    for (const auto& [sourceName, destName] : pairs) {
        const std::string source = (samples / sourceName).string();
        const std::string dest = File(destName, ReadAll(samples / destName));
        ASSERT_EQ(Run({"sync", source, dest}).status, 0);
        const std::string synced = ReadAll(dest);
        for (const char* output : {"x.po", "x.xliff"}) {
            SCOPED_TRACE(std::string(destName) + " " + output);
            ASSERT_EQ(Run({"export", source, dest, Path(output)}).status, 0);
            const Outcome imported = Run({"import", dest, Path(output), "--output", File("copy.lang", synced)});
            EXPECT_EQ(imported.status, 0) << imported.err;
            EXPECT_EQ(imported.err, "");
            EXPECT_EQ(ReadAll(Path("copy.lang")), synced);
            EXPECT_EQ(ReadAll(dest), synced);
        }
    }
}

}  // namespace
}  // namespace parlex::exchange::test
