// PO files in another charset than UTF-8 are read through the engine's code pages: the units
// come out in UTF-8, multibyte letters whose second byte is a backslash stay letters, and a
// byte the charset lacks fails at its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "translation_units.h"

namespace parlex::exchange::test {
namespace {

class PoCharsetTest : public ExchangeTest {};

std::string Po(const std::string& charset, const std::string& messages) {
    return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=" + charset + "\\n\"\n\n" + messages;
}

TEST_F(PoCharsetTest, TextsComeOutInUtf8) {
    struct Case {
        const char* charset;
        std::string translation;  // in the charset
        std::string utf8;
    };
    const Case cases[] = {
        {"windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"CP1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"ISO-8859-1", "Gr\xF6\xDF" "e \x85", "Größe \xC2\x85"},  // Latin-1's C1 byte is U+0085
        {"windows-1252", "\x80 \x85", "€ …"},
        // "ソ" ends in the byte of a backslash: read as a letter, not an escape.
        {"SHIFT_JIS", "\x83\x5C\x83\x5C", "ソソ"},
        {"CP932", "\x93\xFA\x96\x7B", "日本"},
        {"GBK", "\xD6\xD0\xCE\xC4", "中文"},
        {"BIG5", "\xA4\xA4\xA4\xE5", "中文"},
        {"EUC-KR", "\xC7\xD1\xB1\xDB", "한글"},
        {"UTF-8", "Gr\xC3\xB6\xC3\x9F" "e", "Größe"},
    };
    for (const Case& c : cases) {
        const std::string path = File("c.po", Po(c.charset, "msgctxt \"K\"\nmsgid \"k\"\nmsgstr \"" + c.translation + "\"\n"));
        TranslationUnits units;
        const IoResult read = ReadTranslationUnits(path, ExchangeFormat::Po, units);
        ASSERT_TRUE(read.ok()) << c.charset << ": " << read.message();
        ASSERT_EQ(units.units().size(), 1u) << c.charset;
        EXPECT_EQ(units.units()[0].key, "K") << c.charset;
        EXPECT_EQ(units.units()[0].translation, c.utf8) << c.charset;
    }
}

TEST_F(PoCharsetTest, BytesTheCharsetLacksFailAtTheirLineAndUnknownCharsetsByName) {
    // A lead byte of CP932 before a quote is no letter.
    const std::string bad = File("bad.po", Po("SHIFT_JIS", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\"\n\n"
                                                           "msgctxt \"B\"\nmsgid \"b\"\nmsgstr \"\x83\"\n"));
    TranslationUnits units;
    std::size_t line = 0;
    IoResult read = ReadTranslationUnits(bad, ExchangeFormat::Po, units, &line);
    EXPECT_EQ(read.message(), bad + ":10: the bytes are not valid SHIFT_JIS");
    EXPECT_EQ(line, 10u);

    const std::string unknown = File("unknown.po", Po("KOI8-R", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\xF0\"\n"));
    read = ReadTranslationUnits(unknown, ExchangeFormat::Po, units);
    EXPECT_EQ(read.message(), unknown + ": the header names the charset \"KOI8-R\", which is not known");
}

}  // namespace
}  // namespace parlex::exchange::test
