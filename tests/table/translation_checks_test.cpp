/*
 * Tests a translation table's row checks: the findings for a source text and its translation, the
 * obsolete keys, the changed source rows, and the file entries and character decoding beneath
 * them. Most cases pass through one path: Rows builds a table, FindingsOf runs a RowChecker over
 * its row 1, DetailOf picks the finding of one kind, and ExpectCases compares its wording. Texts
 * are raw bytes in the code page of their side, so the non-ASCII literals are hex escapes.
 * Expected details are compared word for word, so a change to a message's wording has to be made
 * here too.
 */
#include "translation_checks.h"
#include "text_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metadata.h"
#include "source_changes.h"
#include "text_checks.h"
#include "utf8.h"

namespace parlex {
namespace {

// Character-set numbers as MakeCodePage takes them, not code page numbers: 128 gives CP932 and 204
// gives CP1251. The checker also receives the destination's number by itself, because some rules
// depend on the language, such as the Greek question mark under 161.
constexpr int kCp1252 = 1, kCp932 = 128, kCp936 = 134, kCp1251 = 204, kCp1253 = 161, kCp1256 = 178;

struct Row {
    std::string_view key, source, translation;
};

// Data rows start at 1, since row 0 is the header. The row count includes that header, hence row +
// 1 at the end: two rows given make a count of 3.
TranslationTable Rows(std::initializer_list<Row> rows) {
    TranslationTable table;
    int row = 0;
    for (const Row& r : rows) {
        ++row;
        table.SetCell(KeyColumn, row, r.key);
        table.SetCell(SourceColumn, row, r.source);
        table.SetCell(DestinationColumn, row, r.translation);
    }
    table.SetRowCount(row + 1);
    return table;
}

// The findings of one row "k" with these texts, the source in `sourceCharset`'s code page and
// the translation in `destinationCharset`'s.
std::vector<Finding> FindingsOf(std::string_view source, std::string_view translation, int destinationCharset = kCp1252,
                                int sourceCharset = kCp1252, std::string_view key = "k") {
    const TranslationTable table = Rows({{key, source, translation}});
    // Both code pages are temporaries that die at the end of this statement, while the checker is
    // used after it. The helper therefore relies on the constructor keeping no reference to them.
    RowChecker checker(*MakeCodePage(sourceCharset), *MakeCodePage(destinationCharset), destinationCharset);
    std::vector<Finding> findings;
    checker.Check(table, 1, findings);
    return findings;
}

// The detail of the one finding of `kind`, or nothing when there is none.
std::optional<std::string> DetailOf(const std::vector<Finding>& findings, CheckKind kind) {
    // A second finding of the same kind fails the test but does not stop it, and the later detail
    // is the one returned. Several differences of one kind are expected within one detail, joined
    // by "; ". Where a kind may rightly occur twice, compare the whole vector instead, as the
    // undefined-bytes test does.
    std::optional<std::string> detail;
    for (const Finding& finding : findings) {
        if (finding.kind != kind) continue;
        EXPECT_FALSE(detail) << "two findings of " << CheckName(kind);
        detail = finding.detail;
    }
    return detail;
}

// One pair of texts for a single check. Findings of other kinds are ignored, so a case may differ
// in punctuation or accelerators without harm. The source is read as kCp1252 throughout, because
// ExpectCases passes no source character set.
struct TextCase {
    std::string_view source, translation;
    std::optional<std::string_view> detail;  // nothing: the check finds nothing
    int destinationCharset = kCp1252;
};

void ExpectCases(CheckKind kind, std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
        const std::optional<std::string> detail = DetailOf(FindingsOf(c.source, c.translation, c.destinationCharset), kind);
        // A mismatch is recorded without ending the loop, so one run shows all failing cases of
        // the list, with the texts printed to tell them apart.
        EXPECT_EQ(detail, c.detail ? std::optional<std::string>(*c.detail) : std::nullopt)
            << CheckName(kind) << ": \"" << c.source << "\" / \"" << c.translation << "\"";
    }
}

// Names and kinds must convert both ways, and the lookup is case-sensitive: "Placeholders" finds
// nothing. Untranslated and Missing are findings but not problems, which keeps unfinished work
// apart from faulty translations.
TEST(TranslationChecks, Names) {
    const std::vector<std::pair<CheckKind, std::string_view>> names{
        {CheckKind::Placeholders, "placeholders"}, {CheckKind::Accelerator, "accelerator"},
        {CheckKind::Escapes, "escapes"},           {CheckKind::Blanks, "blanks"},
        {CheckKind::Punctuation, "punctuation"},   {CheckKind::UndefinedBytes, "undefined-bytes"},
        {CheckKind::Charset, "charset"},           {CheckKind::Font, "font"},
        {CheckKind::Untranslated, "untranslated"}, {CheckKind::Missing, "missing"},
        {CheckKind::Obsolete, "obsolete"},         {CheckKind::TooWide, "too-wide"},
        {CheckKind::AcceleratorClash, "accelerator-clash"}, {CheckKind::Inconsistent, "inconsistent"},
        {CheckKind::SameTranslation, "same-translation"},   {CheckKind::Glossary, "glossary"},
        {CheckKind::Spelling, "spelling"}};
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(CheckName(kind), name);
        EXPECT_EQ(CheckKindNamed(name), kind);
    }
    EXPECT_FALSE(CheckKindNamed("Placeholders"));
    EXPECT_FALSE(CheckKindNamed("unknown"));
    EXPECT_FALSE(IsProblem(CheckKind::Untranslated));
    EXPECT_FALSE(IsProblem(CheckKind::Missing));
    EXPECT_TRUE(IsProblem(CheckKind::Obsolete));
    EXPECT_TRUE(IsProblem(CheckKind::Spelling));
}

TEST(TranslationChecks, Placeholders) {
    // Markers are matched by exact spelling and by count: "%s" against "%s %s" leaves one "%s"
    // over. A numbered printf marker is matched with the argument it names: for "%s: %d", "%2$d"
    // takes the second argument, a %d, and fits, while "%2$s" asks for that same argument as a
    // string and does not. Within a detail, missing markers come before surplus ones.
    ExpectCases(CheckKind::Placeholders, {
        {"%s files", "%s Dateien", std::nullopt},
        {"%s files", "Dateien", "%s missing in the translation"},
        {"Files", "%d Dateien", "%d not in the source"},
        {"%ld of %5.2f MB", "%ld von %5.2f MB", std::nullopt},
        {"%5.2f MB", "%.2f MB", "%5.2f missing in the translation; %.2f not in the source"},
        {"%s", "%s %s", "%s not in the source"},
        // literals
        {"100%% done", "100%% fertig", std::nullopt},
        {"%%s", "%s", "%s not in the source"},
        {"100% sure", "100 % sicher", std::nullopt},
        // printf arguments numbered: the same arguments in another order
        {"%s: %d", "%2$d: %1$s", std::nullopt},
        {"%s: %d", "%2$s: %1$d", "%s, %d missing in the translation; %2$s, %1$d not in the source"},
        {"%*d", "%*d", std::nullopt},
        // glibc's %m takes no argument: it numbers nothing, and a number of its own says nothing
        {"%s(%s) for %s \"%s\": %m", "%3$s %4$s %1$s(%2$s): %5$m", std::nullopt},
        {"%m: %s", "%s: %m", std::nullopt},
        {"%m: %s", "%2$m: %1$s", std::nullopt},
        {"%s: %m", "%s", "%m missing in the translation"},
        {"%s", "%s: %5$m", "%5$m not in the source"},
        {"%5 files", "%5$m", "%5 missing in the translation; %5$m not in the source"},
        {"%-8m|", "%8m|", "%-8m missing in the translation; %8m not in the source"},
        // numbered markers, in any order
        {"%1 of %2", "%2 von %1", std::nullopt},
        {"%1 of %2", "%1 von %1", "%2 missing in the translation; %1 not in the source"},
        {"%10 and %1", "%1 und %10", std::nullopt},
        {"%1 files", "%1 Dateien", std::nullopt},
        // brace markers
        {"{0} of {name}", "{name} von {0}", std::nullopt},
        {"{0:N2} MB", "{0:N2} MB", std::nullopt},
        {"{0}", "{1}", "{0} missing in the translation; {1} not in the source"},
        {"{{0}}", "{0}", "{0} not in the source"},
        {"{ not a marker }", "{ kein Platzhalter }", std::nullopt},
    });
}

TEST(TranslationChecks, Accelerator) {
    // The number of marks is compared, not the letter they mark. "&&" is a literal ampersand, and
    // one before a blank or at the end of the text marks nothing. So "Speichern && &Beenden"
    // counts 1, for the "&" before "B", while "Save && Exit" counts 0.
    ExpectCases(CheckKind::Accelerator, {
        {"&File", "&Datei", std::nullopt},
        {"&File", "Datei", "& marks: 1 in the source, 0 in the translation"},
        {"Save && Exit", "Speichern && &Beenden", "& marks: 0 in the source, 1 in the translation"},
        {"&&Copy", "&Kopieren", "& marks: 0 in the source, 1 in the translation"},
        {"Drag & drop", "Glisser & d\xE9poser", std::nullopt},
        {"Tom&", "Tom", std::nullopt},
    });
}

TEST(TranslationChecks, Escapes) {
    // In these literals "\\n" is two characters, a backslash and an n, as the text holds them. A
    // doubled backslash is consumed as a pair, so the n after it starts no escape: C:\\new counts
    // no \n, but C:\neu counts one. Literals such as "N\xE4" "chste" are split because the c would
    // otherwise be read as a further hex digit.
    ExpectCases(CheckKind::Escapes, {
        {"Line\\nNext", "Zeile\\nN\xE4" "chste", std::nullopt},
        {"a\\nb\\tc", "a b\\tc", "\\n: 1 in the source, 0 in the translation"},
        {"\\r\\n", "\\n\\t", "\\t: 0 in the source, 1 in the translation; \\r: 1 in the source, 0 in the translation"},
        {"C:\\\\new", "C:\\\\neu", std::nullopt},
        {"C:\\\\new", "C:\\neu", "\\n: 0 in the source, 1 in the translation"},
    });
}

TEST(TranslationChecks, Blanks) {
    // Blanks are counted as characters, not bytes: the CP932 pair 0x81 0x40 is one trailing blank
    // and balances one space. A tab and a space count alike. Blanks inside the text do not matter,
    // so the one before the colon in "Nom :" is not counted.
    ExpectCases(CheckKind::Blanks, {
        {"Name: ", "Nom :", "trailing blanks: 1 in the source, 0 in the translation"},
        {"  Indented", " Einger\xFC" "ckt", "leading blanks: 2 in the source, 1 in the translation"},
        {" a ", "b", "leading blanks: 1 in the source, 0 in the translation; trailing blanks: 1 in the source, 0 in the translation"},
        {"Name ", "Nom\xA0", std::nullopt},                      // a no-break space is a blank
        {"Name ", "\x96\xBC\x91O\x81\x40", std::nullopt, kCp932},  // and so is the ideographic space
        {"Name\t", "Nom ", std::nullopt},
    });
}

TEST(TranslationChecks, Punctuation) {
    // Compares the last character before any trailing blanks, after mapping equivalents onto each
    // other, such as the full-width forms, the Arabic question mark, and three dots with the
    // ellipsis. Details are UTF-8 whatever the code page of the texts, which is why the ellipsis
    // appears there as three bytes. Outside Greek a final ";" is not treated as punctuation at
    // all, so the detail says "not in the translation" instead of naming it.
    ExpectCases(CheckKind::Punctuation, {
        {"Done.", "Fertig.", std::nullopt},
        {"Done.", "Fertig", "ends with \".\" in the source, not in the translation"},
        {"Done", "Fertig.", "ends with \".\" in the translation, not in the source"},
        {"Save?", "Speichern.", "ends with \"?\" in the source, \".\" in the translation"},
        {"Done. ", "Fertig.", std::nullopt},  // blanks at the end are the blanks check's
        // the usual equivalents
        {"Done.", "\x8A\xAE\x97\xB9\x81\x42", std::nullopt, kCp932},    // 完了。
        {"Name:", "\x96\xBC\x91O\x81\x46", std::nullopt, kCp932},       // 名前：
        {"Really?", "\x96{\x93\x96\x81\x48", std::nullopt, kCp932},     // 本当？
        {"Stop!", "\x92\xE2\x8E\x7E\x81\x49", std::nullopt, kCp932},    // 停止！
        {"Why?", "\xE1\xC7\xD0\xC7\xBF", std::nullopt, kCp1256},        // لماذا؟
        {"Loading...", "Laden\x85", std::nullopt},                       // …
        {"Loading\x85", "Laden...", std::nullopt},
        {"Loading\x85", "Laden.", "ends with \"\xE2\x80\xA6\" in the source, \".\" in the translation"},
        {"Done.", "\xC3\xEE\xF2\xEE\xE2\xEE!", "ends with \".\" in the source, \"!\" in the translation", kCp1251},
        // CP1253 lacks the Greek question mark: Greek asks with ';' (Γιατί;), and only Greek does
        {"Why?", "\xC3\xE9\xE1\xF4\xDF;", std::nullopt, kCp1253},
        {"Why?  ", "\xC3\xE9\xE1\xF4\xDF; ", std::nullopt, kCp1253},
        {"Why?", "\xC3\xE9\xE1\xF4\xDF", "ends with \"?\" in the source, not in the translation", kCp1253},
        {"Why.", "\xC3\xE9\xE1\xF4\xDF;", "ends with \".\" in the source, \";\" in the translation", kCp1253},
        {"Why", "\xC3\xE9\xE1\xF4\xDF;", "ends with \";\" in the translation, not in the source", kCp1253},
        {"a; b;", "\xE1; \xE2;", std::nullopt, kCp1253},  // the same final character is no difference
        {"Why?", "Pourquoi ;", "ends with \"?\" in the source, not in the translation"},
        {"Why?", "\xCF\xEE\xF7\xE5\xEC\xF3;", "ends with \"?\" in the source, not in the translation", kCp1251},
    });
    // U+037E, the Greek question mark itself, as a translation read from UTF-8 may hold it.
    EXPECT_EQ(ComparePunctuation(U"Why?", U"\u0393\u03B9\u03B1\u03C4\u03AF\u037E", kCp1252), std::nullopt);
    // The Greek rule must not hide a missing mark: a text without any final punctuation is still
    // reported under kCp1253.
    EXPECT_EQ(ComparePunctuation(U"Why?", U"\u0393\u03B9\u03B1\u03C4\u03AF", kCp1253),
              "ends with \"?\" in the source, not in the translation");
}

TEST(TranslationChecks, UndefinedBytes) {
    // A text gives one finding however many undefined bytes it has, with the count and the first
    // of them. In the CP932 case 0x95 0x5C is one complete character, so the 0x8E after it is the
    // byte at fault: a lead byte with no trail byte to follow.
    ExpectCases(CheckKind::UndefinedBytes, {
        {"Text", "\xD2\xE5\x98\xF1\xF2", "byte 0x98 of the translation is not defined in CP1251", kCp1251},
        {"Text", "\x98\xD2\x98", "2 bytes of the translation are not defined in CP1251, the first 0x98", kCp1251},
        {"Text", "\xD2\xE5\xEA\xF1\xF2", std::nullopt, kCp1251},
        {"Text", "\x95\x5C\x8E", "byte 0x8E of the translation is not defined in CP932", kCp932},  // a lead byte at the end
    });
    // Source and translation each give a finding of the same kind here, which DetailOf would
    // report as a failure, so the whole vector is compared. The source's finding comes first, and
    // each names its own code page.
    const std::vector<Finding> both = FindingsOf("Te\x81xt", "\x98", kCp1251);
    EXPECT_EQ(both, (std::vector<Finding>{
                        {CheckKind::UndefinedBytes, "byte 0x81 of the source is not defined in WINDOWS-1252"},
                        {CheckKind::UndefinedBytes, "byte 0x98 of the translation is not defined in CP1251"}}));
}

TEST(TranslationChecks, DoubleByteTextsAreReadAsCharacters) {
    // 表 is 0x95 0x5C in CP932: its trail byte is a backslash, which must not start "\n".
    EXPECT_EQ(FindingsOf("Table n", "\x95\x5Cn", kCp932), std::vector<Finding>{});
    EXPECT_EQ(FindingsOf("Show\\n", "\x95\x5C\x8E\xA6\\n", kCp932), std::vector<Finding>{});
    // With the real escape gone, the trail byte 0x5C is the sole backslash value left in the
    // translation. It must count as part of its character, giving 0 escapes.
    EXPECT_EQ(DetailOf(FindingsOf("Show\\n", "\x95\x5C\x8E\xA6", kCp932), CheckKind::Escapes),
              "\\n: 1 in the source, 0 in the translation");
    // CP936: "%s 个文件" keeps the conversion; 件's trail byte 0xFE is no ASCII.
    EXPECT_EQ(FindingsOf("%s files", "%s \xB8\xF6\xCE\xC4\xBC\xFE", kCp936), std::vector<Finding>{});
    // The counterpart of the case above: once the conversion is dropped, the double-byte
    // characters must not conceal the loss.
    EXPECT_EQ(DetailOf(FindingsOf("%s files", "\xB8\xF6\xCE\xC4\xBC\xFE", kCp936), CheckKind::Placeholders),
              "%s missing in the translation");
}

// One row that fails four checks at once. The blanks check lies between escapes and punctuation
// but has nothing to report, so it leaves no gap in the list.
TEST(TranslationChecks, SeveralFindingsComeInTheOrderOfTheChecks) {
    const std::vector<Finding> findings = FindingsOf("&Open\\n%s...", "\xD6" "ffnen");
    // Fatal on purpose: the lines below index up to findings[3] and would read past the end of a
    // shorter vector.
    ASSERT_EQ(findings.size(), 4u);
    EXPECT_EQ(findings[0].kind, CheckKind::Placeholders);
    EXPECT_EQ(findings[1].kind, CheckKind::Accelerator);
    EXPECT_EQ(findings[2].kind, CheckKind::Escapes);
    EXPECT_EQ(findings[3].kind, CheckKind::Punctuation);
}

TEST(TranslationChecks, MetadataRows) {
    struct MetadataCase {
        std::string_view key, source, translation;
        std::vector<Finding> findings;
    };
    // Character-set names must match exactly, so lower case or a trailing blank is refused. An
    // empty character set is reported as untranslated, not as a bad name. An empty font gives two
    // findings when the source names a font, the font's first, but one when the source is empty
    // too. The "INTL_NOTE" texts differ in accelerator, placeholder and final full stop, so any
    // text check run on them would show up.
    const std::vector<MetadataCase> cases{
        {"INTL_CHARSET", "ANSI_CHARSET", "RUSSIAN_CHARSET", {}},
        {"INTL_CHARSET", "ANSI_CHARSET", "russian_charset",
         {{CheckKind::Charset, "\"russian_charset\" is not a character-set name"}}},
        {"INTL_CHARSET", "ANSI_CHARSET", "RUSSIAN_CHARSET ",
         {{CheckKind::Charset, "\"RUSSIAN_CHARSET \" is not a character-set name"}}},
        {"INTL_CHARSET", "ANSI_CHARSET", "", {{CheckKind::Untranslated, "the translation is empty"}}},
        {"INTL_FONT", "Arial", "Tahoma", {}},
        {"INTL_FONT", "Arial", "",
         {{CheckKind::Font, "empty, while the source names \"Arial\""}, {CheckKind::Untranslated, "the translation is empty"}}},
        {"INTL_FONT", "", "", {{CheckKind::Untranslated, "the translation is empty"}}},
        // other IntlEntry rows take no text checks
        {"INTL_NOTE", "&Done %s.", "Fertig", {}},
    };
    // The whole vector is compared, so an extra finding or a different order fails as well.
    for (const MetadataCase& c : cases)
        EXPECT_EQ(FindingsOf(c.source, c.translation, kCp1251, kCp1252, c.key), c.findings) << c.key << "=" << c.translation;
}

TEST(TranslationChecks, UntranslatedAndMissingRows) {
    const TranslationTable table = Rows({{"a", "One", ""}, {"b", "Two", "Zwei"}, {"c", "Three", ""}, {"c", "Three", ""}});
    // The file has an entry for "a" with an empty text and none for "c", although both are empty
    // in the table. That difference is what separates Untranslated from Missing.
    const FileEntries destination("[Quillon]\r\na=\r\nb=Zwei\r\n");
    RowChecker checker(*MakeCodePage(kCp1252), *MakeCodePage(kCp1252), kCp1252);
    // Holds the checker by reference, so the calls after SetDestinationEntries see the entries
    // while the earlier ones do not.
    const auto kinds = [&](int row) {
        std::vector<Finding> findings;
        checker.Check(table, row, findings);
        std::vector<CheckKind> found;
        for (const Finding& finding : findings) found.push_back(finding.kind);
        return found;
    };
    EXPECT_EQ(kinds(1), std::vector<CheckKind>{CheckKind::Untranslated});
    EXPECT_EQ(kinds(3), std::vector<CheckKind>{CheckKind::Untranslated});  // no destination entries given
    checker.SetDestinationEntries(&destination);
    EXPECT_EQ(kinds(1), std::vector<CheckKind>{CheckKind::Untranslated});
    EXPECT_EQ(kinds(2), std::vector<CheckKind>{});
    EXPECT_EQ(kinds(3), std::vector<CheckKind>{CheckKind::Missing});
    // The second row with key "c" is reported in its own right: a repeated key does not suppress
    // the finding.
    EXPECT_EQ(kinds(4), std::vector<CheckKind>{CheckKind::Missing});
    EXPECT_EQ(kinds(0), std::vector<CheckKind>{});  // the header row and rows beyond the table have none
    EXPECT_EQ(kinds(5), std::vector<CheckKind>{});
}

// Checkers on threads of their own find what one checker finds row after row, whatever the
// number of ranges (more ranges than rows included), and report each range in row order.
TEST(TranslationChecks, RowsCheckedAtOnceFindWhatOneCheckerFinds) {
    TranslationTable table;
    std::string destinationFile = "[Quillon]\r\n";
    constexpr int kRows = 240;
    for (int row = 1; row <= kRows; ++row) {
        // Rows 201 to 240 reuse the keys k1 to k40. As 200 is a multiple of 5, a repeated key gets
        // the same pair of texts again.
        const std::string key = "k" + std::to_string(row % 200);  // some keys repeat
        const char* texts[][2] = {{"%s files.", "%d Dateien"}, {"&Open", "Offnen"}, {"Fine", "Gut"},
                                  {"Not yet", ""}, {"a\\n", "b"}};
        const auto& pair = texts[row % 5];
        table.SetCell(KeyColumn, row, key);
        table.SetCell(SourceColumn, row, pair[0]);
        table.SetCell(DestinationColumn, row, pair[1]);
        // Leaving out every third row makes both kinds of empty row occur. Row 53 is empty but
        // written, so it is Untranslated; row 48 is empty and left out, so it is Missing. A
        // repeated key may still be written by its other row: row 3 is skipped, but row 203 writes
        // k3.
        if (row % 3 != 0) destinationFile += key + "=" + pair[1] + "\r\n";
    }
    table.SetRowCount(kRows + 1);
    const FileEntries destination(destinationFile);
    const std::unique_ptr<CodePage> page = MakeCodePage(kCp1252);

    using Found = std::vector<std::pair<int, std::vector<Finding>>>;
    Found expected;
    RowChecker one(*page, *page, kCp1252);
    one.SetDestinationEntries(&destination);
    for (int row = 1; row <= kRows; ++row) {
        std::vector<Finding> findings;
        one.Check(table, row, findings);
        if (!findings.empty()) expected.emplace_back(row, findings);
    }
    // Guards against a comparison of empty lists that would pass without testing anything. Four of
    // the five text pairs have something to report, so at least 192 of the 240 rows should be
    // here.
    ASSERT_GT(expected.size(), 100u);

    // One range is the plain sequential case, while 300 ranges exceed the 240 rows, so some of
    // them have nothing to check.
    for (const std::size_t ranges : {1u, 3u, 8u, 300u}) {
        std::vector<RowChecker> checkers;
        for (std::size_t i = 0; i < ranges; ++i) {
            checkers.emplace_back(*page, *page, kCp1252);
            checkers.back().SetDestinationEntries(&destination);
        }
        // Sized before the checking starts and never resized during it. Each range appends to its
        // own slot alone, so the callback needs no lock even when ranges report at the same time.
        std::vector<Found> byRange(ranges);
        // Starts at 1 to pass over the header row.
        CheckRowsAtOnce(checkers, table, 1, kRows + 1, [&](std::size_t range, int row, const std::vector<Finding>& f) {
            byRange[range].emplace_back(row, f);
        });
        Found found;
        // Joining the slots by range number restores table order only if the ranges are
        // consecutive blocks of rows in ascending order, so the comparison below tests the
        // division into ranges too.
        for (const Found& part : byRange) found.insert(found.end(), part.begin(), part.end());
        EXPECT_EQ(found, expected) << ranges << " ranges";
    }
}

TEST(TranslationChecks, ObsoleteKeys) {
    const TranslationTable table = Rows({{"a", "One", ""}, {"b", "Two", ""}});
    const FileEntries destination(
        "[Quillon]\nold=Alt\na=Eins\nempty=\nrepeated=\n[Other]\nrepeated=Wieder\nold=Alt2\nb=\nlast=Letzt");
    // A key is obsolete when the table lacks it and at least one of its entries has a text.
    // "empty" is therefore left out, while "repeated" counts because its entry in the second
    // section is filled. "old" has two entries but is listed once, and the keys follow the order
    // of the file.
    EXPECT_EQ(ObsoleteKeys(table, destination), (std::vector<std::string_view>{"old", "repeated", "last"}));
    EXPECT_EQ(ObsoleteKeys(table, FileEntries()), std::vector<std::string_view>{});
}

// The checks read texts through CodePageCharacters' tables; they must read every code page as
// its own decoder does. Random texts of ASCII, lead and trail bytes, and bytes some code pages
// lack (C1 controls count as undefined). CP1255 and CP1258 are left out: their decoders join a
// letter and a following combining mark into one character, which the tables keep as two.
TEST(CodePageCharacters, ReadEveryCodePageAsItsDecoderDoes) {
    // A fixed start value gives the same texts on each run, so a failure can be reproduced.
    std::uint64_t state = 0x5EED;
    const auto next = [&] {
        // A linear congruential generator modulo 2^64. Its low bits repeat after short periods, so
        // the result is taken from the upper 31 bits; otherwise the small remainders used below
        // would follow a visible pattern.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state >> 33);
    };
    for (const CharsetName& charset : kCharsetNameTable) {
        const std::unique_ptr<CodePage> codePage = MakeCodePage(charset.number);
        if (codePage->Name() == "CP1255" || codePage->Name() == "CP1258") continue;
        const std::shared_ptr<const CodePageCharacters> characters = CodePageCharacters::Of(*codePage);
        // Reused for all texts of a code page, so Decode must replace what the previous text left
        // in it, also when the new text is empty.
        DecodedText decoded;
        for (int text = 0; text < 2000; ++text) {
            std::string bytes;
            // Lengths run from 0 to 11, which includes the empty text and texts that end in the
            // middle of a double-byte character. About one byte in three is a lower-case letter,
            // which may stand alone or follow a lead byte.
            for (unsigned length = next() % 12; length > 0; --length)
                bytes += static_cast<char>(next() % 3 == 0 ? 'a' + next() % 26 : 0x80 + next() % 128);
            characters->Decode(bytes, decoded);
            const std::string utf8 = codePage->DecodeToUtf8(bytes);
            std::u32string expected;
            for (std::size_t at = 0; at < utf8.size();) {
                // ReadCodePoint moves `at` past the character it reads; the loop has no other
                // step.
                const char32_t c = ReadCodePoint(utf8, at);
                expected += IsC1Control(c) ? kReplacementCharacter : c;  // counted as undefined
            }
            // Stops at the first difference, since one wrong table entry could otherwise fail in
            // many of the random texts. The bytes are printed in escaped form to be used again.
            ASSERT_EQ(decoded.characters, expected) << codePage->Name() << " text " << testing::PrintToString(bytes);
        }
    }
}

TEST(FileEntries, FindsEveryEntryOfAKey) {
    // The five lines give four entries, as the one starting with ";" is a comment. The carriage
    // return is not part of the text "3", and the blank before "=" is not part of the key.
    FileEntries moved("a=1\nb=2\na=3\r\n;a=comment\na =4\n");
    // The lookups below run on the moved-to object, so the keys, texts and key chain must survive
    // a move.
    const FileEntries entries = std::move(moved);
    ASSERT_EQ(entries.Entries().size(), 4u);
    std::vector<std::string_view> texts;
    // Follows the entries of one key in file order, here 0, 2 and 3, until npos ends the chain.
    for (std::size_t e = entries.FirstWithKey("a"); e != FileEntries::npos; e = entries.NextWithKey(e))
        texts.push_back(entries.Entries()[e].text);
    EXPECT_EQ(texts, (std::vector<std::string_view>{"1", "3", "4"}));
    EXPECT_EQ(entries.FirstWithKey("b"), 1u);
    EXPECT_FALSE(entries.HasKey("A"));
    EXPECT_FALSE(entries.HasKey(""));
}

TEST(SourceChanges, ChangedRows) {
    // "d" has three entries, with X twice, and "g" has an empty one and Q. A row counts as
    // unchanged if its text equals any of its key's earlier texts, whichever entry that is.
    const FileEntries earlier("a=Open\nb=Close\nd=X\nd=Y\ne=Same\nf=Z\nd=X\nf=W\ng=\ng=Q\n");
    const TranslationTable table = Rows({
        {"a", "Open", "\xD6" "ffnen"},  // the same text
        {"b", "Close file", "Schlie\xDF" "en"},  // changed
        {"c", "New", ""},              // a key the earlier source lacks is new, not changed
        {"d", "Y", ""},                // one of the earlier texts of a repeated key
        {"d", "Z", ""},                // none of them, though another key has it
        {"e", "same", ""},             // bytes compared exactly
        {"d", "X", ""},                // a text the key had twice
        {"f", "W", ""},                // the last entry of a repeated key
        {"g", "", ""},                 // an empty text among a repeated key's
        {"g", "q", ""},
        {"a", "Open", ""},             // a key the table repeats and the earlier file does not
        {"a", "Opened", ""},
    });
    // Row numbers are 1-based, in table order. Row 5 is listed because Z belonged to "f" and not
    // to "d", and row 10 because "q" matches neither the empty text nor "Q".
    EXPECT_EQ(ChangedSourceRows(table, earlier), (std::vector<int>{2, 5, 6, 10, 12}));
    EXPECT_FALSE(SourceTextChanged(earlier, "c", "anything"));
    // Emptying a text that was there before is a change, whereas an unknown key is not changed
    // whatever its text.
    EXPECT_TRUE(SourceTextChanged(earlier, "a", ""));
    EXPECT_EQ(ChangedSourceRows(table, FileEntries()), std::vector<int>{});
}

}  // namespace
}  // namespace parlex

// Gives the positions of the marks that the accelerator check counts. Positions are in characters:
// in the Cyrillic case the mark is at 5, after four letters and a bracket, though it would be at 9
// in UTF-8 bytes. In "&&&x" the first two form a literal ampersand, so the mark is the third, at
// 2. This test stands outside the namespace, hence the qualified call.
TEST(TranslationChecks, AcceleratorMarksStandWhereTheyMark) {
    const std::vector<std::pair<std::u32string, std::vector<std::size_t>>> cases{
        {U"&File", {0}}, {U"Save &as", {5}}, {U"A && B", {}}, {U"&&&x", {2}}, {U"end &", {}}, {U"& x", {}},
        {U"Файл(&F)", {5}},
    };
    for (const auto& [text, marks] : cases) EXPECT_EQ(parlex::AcceleratorMarks(text), marks);
}
