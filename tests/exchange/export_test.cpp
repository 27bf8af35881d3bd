// parlex-cli export: what the PO and XLIFF files hold, checked by gettext's msgfmt and by an
// XML parser.

#include <pugixml.hpp>
#include <sys/stat.h>

#include <optional>

#include "exchange_fixture.h"
#include "export_units.h"
#include "import_translations.h"

namespace parlex::exchange::test {
namespace {

// A source in Windows-1252 with what an export has to take care of: comments above entries
// (and one cut off by a blank line), quotes, backslashes, a tab, an empty text, a repeated
// key, a key with a letter beyond ASCII, a key with a byte the code page lacks, a control
// character, the INTL_ rows.
const std::string kSource =
    "; Texts of the application\r\n"
    "[Quillon]\r\n"
    "INTL_FONT=Arial\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "; The title bar\r\n"
    ";Shown at the top\r\n"
    "Title=Tally \"Pro\"\r\n"
    "; not above anything\r\n"
    "\r\n"
    "Path=C:\\Program Files\\Tally\\n\r\n"
    "Tabbed=a\tb\r\n"
    "Empty=\r\n"
    "Title=Again\r\n"
    "Caf\xE9=Caf\xE9 cr\xE8me\r\n"
    "K\x81=C1 control in the key\r\n"  // read as Windows reads it, U+0081
    "Untranslated=Not yet\r\n"
    "Control=bell\x07here\r\n";

// The destination in Windows-1251: its texts are Cyrillic bytes.
const std::string kDest =
    "[Quillon]\r\n"
    "INTL_FONT=Tahoma\r\n"
    "INTL_CHARSET=RUSSIAN_CHARSET\r\n"
    "Title=\xD2\xE0\xEB\xEB\xE8 \"\xCF\xF0\xEE\"\r\n"
    "Path=C:\\\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB\\n\r\n"
    "Tabbed=\xE0\t\xE1\r\n"
    "Caf\xE9=\xCA\xE0\xF4\xE5\r\n"
    "Control=\xE7\xE2\xEE\xED\x07\xEE\xEA\r\n";

// Exports the two sample files as PO and looks at the report, the written text and then msgfmt's
// verdict, in that order, so that the first two are still checked where gettext is missing.
TEST_F(ExchangeTest, ExportedPoHoldsEachUnitAndPassesMsgfmtCheck) {
    const std::string source = File("en.lang", kSource), dest = File("ru.lang", kDest);
    const Outcome exported = Run({"export", source, dest, Path("ru.po"), "--target-language", "ru"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    // The one empty text is `Empty=` and the one later entry is the second `Title=`. Comparing the
    // whole of standard error also shows that the INTL_ rows are dropped without being reported,
    // and that PO takes the bell in Control.
    EXPECT_EQ(exported.err, "parlex-cli: left out 1 entries with an empty source text\n"
                            "parlex-cli: left out 1 later entries of keys " + source + " repeats\n");
    const std::string po = ReadAll(Path("ru.po"));
    // The leading "\n" ties a match to the start of a line, and for Title it also puts both
    // comment lines directly above msgctxt. The key Caf\xE9 has equal bytes in both files, but E9
    // is é in Windows-1252 and й in Windows-1251, so decoding each file's keys by its own charset
    // would not pair them.
    for (const char* expected : {
             "\"Project-Id-Version: en.lang\\n\"\n",
             "\"Language: ru\\n\"\n",
             "\"Content-Type: text/plain; charset=UTF-8\\n\"\n",
             "\"X-Source-Language: en\\n\"\n",
             "\n#. The title bar\n#. Shown at the top\nmsgctxt \"Title\"\nmsgid \"Tally \\\"Pro\\\"\"\n"
             "msgstr \"Талли \\\"Про\\\"\"\n",
             "\nmsgctxt \"Path\"\nmsgid \"C:\\\\Program Files\\\\Tally\\\\n\"\nmsgstr \"C:\\\\Программы\\\\n\"\n",
             "\nmsgctxt \"Tabbed\"\nmsgid \"a\\tb\"\nmsgstr \"а\\tб\"\n",
             "\nmsgctxt \"Café\"\nmsgid \"Café crème\"\nmsgstr \"Кафе\"\n",
             "\nmsgctxt \"Untranslated\"\nmsgid \"Not yet\"\nmsgstr \"\"\n",
             "\nmsgctxt \"K\u0081\"\nmsgid \"C1 control in the key\"\nmsgstr \"\"\n",
             "\nmsgctxt \"Control\"\nmsgid \"bell\\ahere\"\nmsgstr \"звон\\aок\"\n",
         })
        EXPECT_NE(po.find(expected), std::string::npos) << expected << "\nin\n" << po;
    // "Again" is the text of the repeated Title, whose first entry wins. The last string is the
    // comment that a blank line separates from the next entry.
    for (const char* absent : {"INTL_", "Again", "Empty", "not above anything"})
        EXPECT_EQ(po.find(absent), std::string::npos) << absent;

    const Outcome checked = Gettext("msgfmt", {"--check", "-o", "/dev/null", Path("ru.po")});
    // The macro returns from the test body when Gettext gives status -2, so it has to come before
    // the status is compared with 0.
    PARLEX_SKIP_WITHOUT(checked);
    EXPECT_EQ(checked.status, 0) << checked.err;
    // msgfmt writes warnings to standard error and can still exit with 0, so the status alone
    // would let them pass.
    EXPECT_EQ(checked.err, "");
}

// Uses the same two sources as the PO test, but expects one unit fewer: XML 1.0 has no way to
// write U+0007, not even as a character reference, while U+0081 is allowed.
TEST_F(ExchangeTest, ExportedXliffIsWellFormedAndHoldsEveryUnit) {
    const std::string source = File("en.lang", kSource), dest = File("ru.lang", kDest);
    const Outcome exported = Run({"export", source, dest, Path("ru.xliff")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.err.find("parlex-cli: left out Control: it holds a control character that XML cannot carry\n"),
              std::string::npos)
        << exported.err;

    pugi::xml_document document;
    // The result converts to false on a parse error. Stopping here gives the parser's reason and
    // offset instead of a row of mismatches against empty nodes.
    const pugi::xml_parse_result parsed = document.load_file(Path("ru.xliff").c_str());
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    const pugi::xml_node root = document.child("xliff");
    EXPECT_STREQ(root.attribute("version").value(), "1.2");
    EXPECT_STREQ(root.attribute("xmlns").value(), "urn:oasis:names:tc:xliff:document:1.2");
    const pugi::xml_node file = root.child("file");
    EXPECT_STREQ(file.attribute("original").value(), "en.lang");
    EXPECT_STREQ(file.attribute("source-language").value(), "en");
    EXPECT_STREQ(file.attribute("target-language").value(), "ru");  // from DEST's name

    // One trans-unit flattened to strings, so that one comparison covers content and order.
    // pugixml reads a missing element or attribute as an empty string, so a unit without a note
    // has note "".
    struct Unit {
        std::string id, resname, source, target, state, note;
        bool operator==(const Unit&) const = default;
    };
    std::vector<Unit> units;
    for (const pugi::xml_node unit : file.child("body").children("trans-unit"))
        units.push_back({unit.attribute("id").value(), unit.attribute("resname").value(),
                         unit.child("source").text().get(), unit.child("target").text().get(),
                         unit.child("target").attribute("state").value(), unit.child("note").text().get()});
    // Of the 11 rows of kSource, two are INTL_ rows, one has an empty text, one repeats Title and
    // one holds the bell, which leaves these six in source order. An empty target goes with the
    // state needs-translation.
    const std::vector<Unit> expected = {
        {"Title", "Title", "Tally \"Pro\"", "Талли \"Про\"", "translated", "The title bar\nShown at the top"},
        {"Path", "Path", "C:\\Program Files\\Tally\\n", "C:\\Программы\\n", "translated", ""},
        {"Tabbed", "Tabbed", "a\tb", "а\tб", "translated", ""},
        {"Café", "Café", "Café crème", "Кафе", "translated", ""},
        {"K\u0081", "K\u0081", "C1 control in the key", "", "needs-translation", ""},
        {"Untranslated", "Untranslated", "Not yet", "", "needs-translation", ""},
    };
    EXPECT_EQ(units, expected);
}

// "#, c-format" marks exactly the messages whose source holds printf conversions, so that
// msgfmt --check holds their translations to them and leaves the others alone.
TEST_F(ExchangeTest, ExportFlagsPrintfMessagesSoThatMsgfmtChecksThem) {
    // "Numbered" swaps its arguments, which the numbers make valid. "100% sure" could be read as a
    // conversion, since a space is a printf flag and s follows it, but it is expected to stay
    // unflagged. "%%" prints a percent sign and takes no argument.
    const struct {
        const char* key;
        const char* source;
        const char* translation;
        bool flagged;
    } cases[] = {
        {"S", "%s files", "%s Dateien", true},
        {"D", "%d of %ld", "%d von %ld", true},
        {"F", "%5.2f MB", "%5.2f MB", true},
        {"Numbered", "%2$s in %1$s", "%1$s: %2$s", true},
        {"Errno", "failed: %m", "Fehler: %m", true},
        {"Percent", "100%% done", "100%% fertig", false},
        {"Sure", "100% sure", "100% sicher", false},
        {"Marker", "%1 of %2", "%1 von %2", false},
        {"Brace", "{0} files", "{0} Dateien", false},
        {"Plain", "no conversion", "keine", false},
    };
    std::string source = "[Quillon]\r\n", dest = "[Quillon]\r\n";
    for (const auto& c : cases) {
        source += std::string(c.key) + "=" + c.source + "\r\n";
        dest += std::string(c.key) + "=" + c.translation + "\r\n";
    }
    const std::string sourcePath = File("en.lang", source);
    // Writes de.lang anew, exports it over de.po and returns the PO text. The status is checked
    // with EXPECT because ASSERT returns without a value, which does not compile in a function
    // that returns a string.
    const auto exported = [&](const std::string& destBytes) {
        const Outcome outcome = Run({"export", sourcePath, File("de.lang", destBytes), Path("de.po")});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return ReadAll(Path("de.po"));
    };
    const std::string po = exported(dest);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string unit = "\nmsgctxt \"" + std::string(c.key) + "\"\n";
        // Without this check a unit missing from the file would pass as an unflagged one in the
        // comparison below.
        ASSERT_NE(po.find(unit), std::string::npos) << po;
        // For S the text sought is `#, c-format` on a line directly above `msgctxt "S"`, so a flag
        // that belongs to a neighbouring unit does not count.
        EXPECT_EQ(po.find("\n#, c-format" + unit) != std::string::npos, c.flagged) << po;
    }
    const Outcome checked = Gettext("msgfmt", {"--check", "-o", "/dev/null", Path("de.po")});
    PARLEX_SKIP_WITHOUT(checked);
    EXPECT_EQ(checked.status, 0) << checked.err;

    // A translation that lost its conversion now fails the check, naming the message.
    exported(std::string(dest).replace(dest.find("S=%s Dateien"), 12, "S=Dateien"));
    const Outcome broken = Gettext("msgfmt", {"--check", "-o", "/dev/null", Path("de.po")});
    EXPECT_NE(broken.status, 0);
    EXPECT_NE(broken.err.find("msgstr"), std::string::npos) << broken.err;
}

// The target language is the one given, else the language code DEST's name ends in, as each
// format writes it, else "und".
TEST_F(ExchangeTest, ExportNamesTheTargetLanguageFromDestsName) {
    const std::string source = File("en.lang", "[Quillon]\r\nA=a\r\n");
    // The region is kept, and its separator follows the format: pt_BR in PO, pt-BR in XLIFF. A
    // given language beats the name, so git-zh_TW.lang with zh-Hant gives zh-Hant, hyphen
    // included. "translation" ends in no language code and becomes "und".
    const struct {
        const char* dest;
        const char* output;
        std::vector<std::string> options;
        const char* written;
    } cases[] = {
        {"git-ru.lang", "out.po", {}, "\"Language: ru\\n\""},
        {"app_pt_BR.lang", "out.po", {}, "\"Language: pt_BR\\n\""},
        {"app_pt_BR.lang", "out.xlf", {}, "target-language=\"pt-BR\""},
        {"git-zh_TW.lang", "out.po", {"--target-language", "zh-Hant"}, "\"Language: zh-Hant\\n\""},
        {"translation.lang", "out.po", {}, "\"Language: und\\n\""},
        {"translation.lang", "out.xlf", {}, "target-language=\"und\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dest) + " " + c.output);
        // Cases share out.po and out.xlf in one folder, so a later export replaces an earlier one.
        // The status check below keeps a failed run from being judged by the file of the case
        // before.
        std::vector<std::string> args{"export", source, File(c.dest, "[Quillon]\r\nA=b\r\n"), Path(c.output)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome outcome = Run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(ReadAll(Path(c.output)).find(c.written), std::string::npos) << ReadAll(Path(c.output));
    }
}

// Path only builds the name of new.lang and File is not called for it, so DEST does not exist. The
// export has to succeed, leave each msgstr empty and not create DEST.
TEST_F(ExchangeTest, ExportTakesAMissingDestAsUntranslated) {
    const std::string source = File("en.lang", LangFile("ANSI_CHARSET", {"A=Apple", "B=Bread"}));
    ASSERT_EQ(Run({"export", source, Path("new.lang"), Path("new.po")}).status, 0);
    const std::string po = ReadAll(Path("new.po"));
    EXPECT_NE(po.find("msgctxt \"A\"\nmsgid \"Apple\"\nmsgstr \"\"\n"), std::string::npos) << po;
    EXPECT_NE(po.find("msgctxt \"B\"\nmsgid \"Bread\"\nmsgstr \"\"\n"), std::string::npos) << po;
    EXPECT_FALSE(fs::exists(Path("new.lang")));
}

// A large table laid out on several threads gives the bytes and the report of one thread:
// batches of rows cross comments, repeated keys, left-out rows and the end of the table.
TEST(ExportInPieces, GivesTheBytesAndReportOfOneThread) {
    TranslationTable table;
    std::vector<EntryComment> comments;
    constexpr int kRows = 70001;
    for (int row = 1; row <= kRows; ++row) {
        // Row 997 takes the key K996, so a repeat sits right after its first row, where a boundary
        // between pieces could part them. There are 70 such rows.
        const std::string key = row % 997 == 0 ? "K" + std::to_string(row - 1) : "K" + std::to_string(row);
        // This gives 69 rows whose key cannot be converted. They account for the floor of 60
        // left-out rows below in PO, where a bell is no reason to leave a row out.
        table.SetCell(KeyColumn, row, row % 1009 == 0 ? "K\xAA" + std::to_string(row) : key);  // not in CP1253
        // Row 101 and its multiples have no source text, 693 rows in all. Multiples of 211 carry a
        // bell, which adds left-out rows in XLIFF.
        table.SetCell(SourceColumn, row, row % 101 == 0 ? "" : "Caf\xE9 \"" + std::to_string(row) + "\"\t" + (row % 211 == 0 ? "bell\x07" : ""));
        table.SetCell(DestinationColumn, row, row % 4 == 0 ? "" : "\xCA\xE0\xF4\xE5 " + std::to_string(row));
        // Comments are added in ascending row order. Some belong to rows that are not exported,
        // such as 1313 = 13 x 101, whose source text is empty.
        if (row % 13 == 0) comments.push_back({row, "Shown at " + std::to_string(row)});
    }
    // The filled rows are 1 to kRows, and the count takes in row 0 as well, hence one more than
    // the last row.
    table.SetRowCount(kRows + 1);
    const ExportSource source{table, comments, 161, 204, "en.lang"};
    // The time is a fixed text, so the options bring nothing from the clock into outputs that are
    // compared byte for byte.
    const ExportOptions options{"en", "ru", "2026-01-01 00:00+0000"};
    for (const ExchangeFormat format : {ExchangeFormat::Po, ExchangeFormat::Xliff}) {
        StringSink one;
        // The last argument is the number of pieces; the run with 1 is the reference for the
        // others.
        const ExportReport oneReport = WriteUnits(source, format, options, one, 1);
        // These floors make sure that the data reaches the cases meant. With no repeats or
        // left-out rows, the comparisons below would hold without showing anything.
        ASSERT_GT(oneReport.units, 60000u);
        ASSERT_GT(oneReport.repeatedKeys, 0u);
        ASSERT_GT(oneReport.leftOut.size(), 60u);
        // Neither 2 nor 5 divides 70001, so the rows cannot be shared out equally.
        for (const std::size_t pieces : {2u, 5u}) {
            StringSink several;
            const ExportReport report = WriteUnits(source, format, options, several, pieces);
            // EXPECT_TRUE on the comparison, unlike EXPECT_EQ, does not print both texts, which
            // run to megabytes, when they differ.
            EXPECT_TRUE(several.text == one.text) << pieces << " pieces";
            EXPECT_EQ(report.units, oneReport.units);
            EXPECT_EQ(report.translated, oneReport.translated);
            EXPECT_EQ(report.emptySource, oneReport.emptySource);
            EXPECT_EQ(report.repeatedKeys, oneReport.repeatedKeys);
            // The sizes must agree before the loop uses one index for both lists. Comparing row by
            // row also checks that the pieces' reports are joined in table order.
            ASSERT_EQ(report.leftOut.size(), oneReport.leftOut.size());
            for (std::size_t i = 0; i < report.leftOut.size(); ++i)
                EXPECT_EQ(report.leftOut[i].row, oneReport.leftOut[i].row);
        }
    }
}

TEST_F(ExchangeTest, ExportReplacesItsOutputWholeThroughLinksAndKeepsItsMode) {
    const std::string source = File("en.lang", LangFile("ANSI_CHARSET", {"A=Apple"}));
    const std::string output = File("old.po", "old");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a lost mode
    // would show.
    ASSERT_EQ(::chmod(output.c_str(), 0640), 0);
    // The link's target is relative and is resolved from the link's own folder, not from the
    // working directory of the program.
    fs::create_symlink("old.po", Path("link.po"));
    ASSERT_EQ(Run({"export", source, Path("none.lang"), Path("link.po")}).status, 0);
    // Renaming a finished file onto link.po itself would put a plain file in the link's place. The
    // new text has to arrive in old.po, with the link still pointing to it.
    EXPECT_TRUE(fs::is_symlink(Path("link.po")));
    EXPECT_NE(ReadAll(output).find("msgctxt \"A\""), std::string::npos);
    EXPECT_EQ(fs::status(output).permissions() & fs::perms::all, fs::perms(0640));
    // The three entries are en.lang, old.po and link.po; none.lang was named as DEST but never
    // created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);  // no temporary file left
}

TEST_F(ExchangeTest, BadExchangeArgumentsFailWithOneLineAndWriteNothing) {
    const std::string source = File("en.lang", LangFile("ANSI_CHARSET", {"A=Apple"}));
    const std::string dest = File("de.lang", LangFile("ANSI_CHARSET", {"A=Apfel"}));
    const std::string po = File("de.po", "msgctxt \"A\"\nmsgid \"Apple\"\nmsgstr \"Apfel\"\n");
    fs::create_directory(Path("folder.po"));
    // File calls inside the list write none.lang and other.lang while it is built, before the
    // first snapshot. The last case names other.lang by Path and relies on the entry above it, as
    // braced lists are evaluated from left to right.
    const std::vector<std::vector<std::string>> cases = {
        {"export", source, dest},
        {"export", source, dest, Path("out.txt")},
        {"export", source, dest, Path("out.po"), "--target-language"},
        {"export", source, dest, Path("out.po"), "--target-language", "de\nLanguage: x"},
        {"export", source, dest, Path("out.po"), "--source-language", ""},
        {"export", source, dest, Path("out.po"), "--source-language", "en", "--source-language", "de"},
        {"export", source, dest, Path("out.po"), "--fuzzy"},
        {"export", source, dest, Path("no/such/folder/out.po")},
        {"export", source, dest, Path("folder.po")},
        {"export", Path("missing.lang"), dest, Path("out.po")},
        {"export", File("none.lang", "[Quillon]\r\n; no entries\r\n"), dest, Path("out.po")},
        {"import", dest},
        {"import", dest, Path("de.lang")},
        {"import", dest, po, "--fuzzy", "--fuzzy"},
        {"import", dest, po, "--target-language", "de"},
        {"import", Path("missing.lang"), po},
        {"import", dest, Path("missing.po")},
        {"import", dest, Path("folder.po")},
        {"import", File("other.lang", "[Other]\r\nA=x\r\n"), po},  // no section to import into
        {"import", Path("other.lang"), po, "--jobs", "3"},           // ... read in pieces
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        // Taken anew for each case, with contents as well as names, so a changed de.lang shows
        // just as a stray output file would.
        const auto before = Snapshot();
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.rfind("parlex-cli: ", 0), 0u) << outcome.err;
        // The first line end must also be the last character, which means exactly one line. With
        // empty output both sides would be npos and agree; the prefix check above catches that.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(ExchangeTest, HelpDocumentsExportAndImport) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* usage : {"parlex-cli export SOURCE DEST OUTPUT [--source-language L] [--target-language L]",
                              "parlex-cli import DEST INPUT [--output FILE] [--fuzzy]", "parlex-cli: unknown key KEY"})
        EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
}

// Every format's extensions, in any letter case, tell it; the help and the refusals of other
// names list them all with the formats' labels.
TEST_F(ExchangeTest, ExtensionsTellTheFormatAndAreListedWhereNamesAreRefused) {
    // Only the end of the file name counts: "de.po.txt" and "dir.po/de" have no format, and
    // neither has ".po", where nothing stands before the extension.
    const struct {
        const char* path;
        std::optional<ExchangeFormat> format;
    } names[] = {
        {"de.po", ExchangeFormat::Po},   {"/x.y/DE.POT", ExchangeFormat::Po}, {"a.b.Xlf", ExchangeFormat::Xliff},
        {"de.xliff", ExchangeFormat::Xliff}, {"de.po.txt", std::nullopt},     {".po", std::nullopt},
        {"dir.po/de", std::nullopt},     {"de.p", std::nullopt},              {"de.xliff2", std::nullopt},
    };
    for (const auto& name : names) EXPECT_EQ(FormatForPath(name.path), name.format) << name.path;
    // Walks the program's own list of formats, so an added format or extension is checked here
    // without a change to the test.
    for (const ExchangeFormatEntry& entry : ExchangeFormats()) {
        EXPECT_NE(ExtensionsByFormat().find(" (" + std::string(entry.label) + ")"), std::string::npos);
        for (const std::string_view extension : entry.extensions) {
            EXPECT_EQ(FormatForPath("de" + std::string(extension)), entry.format) << extension;
            for (const std::string& list : {ExtensionsInWords(), ExtensionsByFormat()})
                EXPECT_NE(list.find(extension), std::string::npos) << list;
        }
    }

    EXPECT_NE(Run({"--help"}).out.find("\n        " + ExtensionsByFormat() + "\n"), std::string::npos);
    const std::string source = File("en.lang", LangFile("ANSI_CHARSET", {"A=Apple"}));
    const std::string dest = File("de.lang", LangFile("ANSI_CHARSET", {"A=Apfel"}));
    const std::string other = Path("out.txt");
    // The command line names the extensions with their format labels, while the library calls
    // further down use the list in plain words.
    EXPECT_EQ(Run({"export", source, dest, other}).err,
              "parlex-cli: OUTPUT '" + other + "' must end in " + ExtensionsByFormat() + " (see parlex-cli --help)\n");
    EXPECT_EQ(Run({"import", dest, other}).err,
              "parlex-cli: INPUT '" + other + "' must end in " + ExtensionsByFormat() + " (see parlex-cli --help)\n");
    // The table is empty and out.txt does not exist, yet both messages are about the extension, so
    // the name is refused ahead of any complaint about missing units or a missing file.
    const TranslationTable table;
    EXPECT_EQ(ExportUnits(ExportSource{table, {}, kDefaultCharset, kDefaultCharset, "en.lang"}, other, {}).message(),
              "cannot write " + other + "\nthe name must end in " + ExtensionsInWords());
    EXPECT_EQ(ReadImportFile(other).error.message(), other + ": the name must end in " + ExtensionsInWords());
}

}  // namespace
}  // namespace parlex::exchange::test
