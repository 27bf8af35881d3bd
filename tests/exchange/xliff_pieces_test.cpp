// An XLIFF file read in runs of whole units at once (xliff_pieces.h) gives what one read of
// the whole file gives, or owns up that it cannot, and the reader then reads it whole.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "exchange_fixture.h"
#include "translation_units.h"
#include "xliff/xliff_pieces.h"

namespace parlex::exchange::test {
namespace {

using Units = std::vector<std::tuple<std::string, std::string, bool>>;

// Copies key, translation and fuzzy flag into owned strings, so that two reads compare with == and
// a unit out of order counts as a difference.
Units Plain(const TranslationUnits& units) {
    Units plain;
    for (const TranslationUnit& unit : units.units())
        plain.emplace_back(std::string(unit.key), std::string(unit.translation), unit.fuzzy);
    return plain;
}

// An empty `target` selects the default, so Unit(3) has id u3, resname K3, source S3 and target
// T3; any other target must be the complete element, tags included.
std::string Unit(int i, std::string_view target = "") {
    const std::string n = std::to_string(i);
    return "<trans-unit id=\"u" + n + "\" resname=\"K" + n + "\"><source>S" + n + "</source>" +
           (target.empty() ? "<target state=\"translated\">T" + n + "</target>" : std::string(target)) + "</trans-unit>\n";
}

std::string Document(const std::string& units, std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {
    return std::string(declaration) + "<xliff version=\"1.2\"><file original=\"a\"><body>\n" + units + "</body></file></xliff>\n";
}

// `text` takes the place of the unit numbered `special`: Units12(6, 3, t) gives units 0, 1, 2, t,
// 4, 5, and the default -1 matches no index. Numbers start at 0 in each call, so joined results
// repeat ids and keys.
std::string Units12(int count, int special = -1, std::string_view text = "") {
    std::string units;
    for (int i = 0; i < count; ++i) units += i == special ? std::string(text) : Unit(i);
    return units;
}

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

class XliffPiecesTest : public ExchangeTest {
protected:
    // The whole read of `file`, and whether reading it in `pieces` runs gave the same.
    Units Whole(const std::string& file) {
        TranslationUnits whole;
        // EXPECT, because ASSERT returns without a value and does not compile in a function that
        // returns one.
        EXPECT_TRUE(ReadTranslationUnits(File("whole.xlf", file), ExchangeFormat::Xliff, whole).ok());
        return Plain(whole);
    }
};

TEST_F(XliffPiecesTest, RunsGiveTheUnitsOfTheWholeRead) {
    const std::string files[] = {
        Document(Units12(20)),
        // escapes, CDATA joined to its text, states, a unit without target, a prefix
        Document(Units12(3) + "<trans-unit id=\"e\"><target state=\"needs-translation\">a &amp; b &#x44F;</target></trans-unit>\n" +
                 "<trans-unit id=\"c\"><target>x<![CDATA[<y>]]>z</target></trans-unit>\n" + Unit(4) +
                 "<trans-unit id=\"none\"><source>s</source></trans-unit>\n" + Unit(5) +
                 "<x:trans-unit id=\"p\" xmlns:x=\"urn:x\"><x:target>P</x:target></x:trans-unit>\n" + Units12(9)),
        // units in a group, a DTD named, references in keys and texts (the first unit's too)
        Document("<group a=\"x>\"><trans-unit id=\"&amp;1\"/>" + Units12(6) + "<trans-unit id=\"&lt;&#x44F;\"><target>&amp;</target></trans-unit>" +
                     Units12(6) + "</group>",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" \"xliff.dtd\">\n"),
        // a byte-order mark, no declaration, comments between units
        "\xEF\xBB\xBF<xliff><file><body>" + Unit(1) + "<!-- a note -->" + Unit(2) + Unit(3) + "<!-- x -->" + Unit(4) +
            "</body></file></xliff>",
    };
    for (const std::string& file : files) {
        const Units expected = Whole(file);
        ASSERT_GT(expected.size(), 3u) << file;
        for (const std::size_t pieces : {2u, 3u, 7u}) {
            TranslationUnits read;
            ASSERT_TRUE(ReadXliffInPieces(file, pieces, read)) << pieces << " pieces of\n" << file;
            EXPECT_EQ(Plain(read), expected) << pieces << " pieces of\n" << file;
        }
    }
}

// The reader takes a large file in runs, and gives its units in file order.
TEST_F(XliffPiecesTest, ALargeFileIsReadInRunsInFileOrder) {
    // A unit takes 100 bytes plus four times the digits of its number, 120 for a five-digit one,
    // so the file comes to about 14 million bytes, well over the 8388608 checked below.
    constexpr int kUnits = 120000;
    const std::string file = Document(Units12(kUnits));
    ASSERT_GT(file.size(), std::size_t{8} << 20);
    TranslationUnits read;
    ASSERT_TRUE(ReadTranslationUnits(File("large.xlf", file), ExchangeFormat::Xliff, read).ok());
    // Must stop the test on a mismatch, since the loop indexes up to kUnits without looking at the
    // size again.
    ASSERT_EQ(read.units().size(), static_cast<std::size_t>(kUnits));
    for (int i = 0; i < kUnits; ++i) {
        const TranslationUnit& unit = read.units()[static_cast<std::size_t>(i)];
        // Key and translation both carry the unit's number, so runs joined in the wrong order fail
        // at the first misplaced unit.
        ASSERT_EQ(unit.key, "K" + std::to_string(i));
        ASSERT_EQ(unit.translation, "T" + std::to_string(i));
    }
}

// Files the runs cannot read as the whole read does go back to it.
TEST_F(XliffPiecesTest, WhatRunsCannotReadGoesToTheWholeRead) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"one unit", Document(Unit(1))},
        {"an end tag in a comment", Document(Units12(6) + "<!-- </trans-unit> -->" + Units12(6))},
        {"an end tag in CDATA",
         Document(Units12(6, 3, "<trans-unit id=\"c\"><target><![CDATA[</trans-unit>]]></target></trans-unit>\n"))},
        {"marked-up target", Document(Units12(6, 3, Unit(3, "<target><mrk>a</mrk> <mrk>b</mrk></target>")))},
        {"Latin-1", Document(Units12(6), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")},
        {"a unit without id", Document(Units12(6, 3, "<trans-unit><target>t</target></trans-unit>\n"))},
        {"a declaration inside", Document(Units12(6, 3, "<?xml version=\"1.0\"?>\n"))},
        {"an element left open", Document(Units12(6, 3, "<group>\n"))},
        {"an end tag too many", Document(Units12(6, 3, "</group>\n"))},
        {"not XLIFF", "<other>" + Units12(6) + "</other>"},
        {"units in groups", Document("<group>" + Units12(3) + "</group><group>" + Units12(4) + "</group>" + Units12(2))},
        // A construct opened before the first cut and closed after the last one: the runs
        // lie inside it.
        {"a comment around the units", Document("<!-- " + Units12(12) + " -->")},
        {"CDATA around the units", Document("<![CDATA[" + Units12(12) + "]]>")},
        {"a processing instruction around the units", Document("<?note " + Units12(12) + "?>")},
        {"an attribute around the units", Document("<group note=\"" + Units12(12) + "\"/>")},
        {"a DOCTYPE subset around the units", "<!DOCTYPE xliff [<!-- " + Units12(12) + " -->]>" + Document(Unit(1))},
        {"units inside a unit", Document("<trans-unit id=\"outer\">" + Units12(12) + "</trans-unit>")},
        {"units after an empty root", "<xliff version=\"1.2\"/>\n" + Units12(12)},
        {"a NUL byte between units", Document(Units12(12, 5, std::string(1, '\0')))},
        {"a DOCTYPE among units", Document(Units12(12, 5, "<!DOCTYPE xliff>"))},
        {"an undefined entity", Document(Units12(12, 5, "<trans-unit id=\"x\"><target>&nbsp;</target></trans-unit>"))},
        // xliff, file, body, trans-unit, source and 996 more: one level beyond the bound
        {"nesting beyond the bound in a unit", Document(Units12(12, 5, "<trans-unit id=\"x\"><source>" + Repeated("<x>", 996) +
                                                                        Repeated("</x>", 996) + "</source></trans-unit>"))},
        {"units of two files", "<xliff><file><body>" + Units12(3) + "</body></file><file><body>" + Units12(3) +
                                   "</body></file></xliff>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("case.xlf", c.file);
        TranslationUnits whole;
        const IoResult wholeRead = ReadTranslationUnits(path, ExchangeFormat::Xliff, whole);
        for (const std::size_t pieces : {2u, 4u}) {
            TranslationUnits read;
            if (ReadXliffInPieces(c.file, pieces, read)) {
                EXPECT_TRUE(wholeRead.ok()) << pieces << " pieces read a file the whole read refuses";
                EXPECT_EQ(Plain(read), Plain(whole)) << pieces << " pieces";
            } else {
                EXPECT_TRUE(read.units().empty());
            }
        }
    }
}

}  // namespace
}  // namespace parlex::exchange::test
