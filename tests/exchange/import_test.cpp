// parlex-cli import: PO files as gettext's own tools write them, XLIFF 1.2 with states,
// refusals that write nothing, malformed inputs told with their line.

#include <iconv.h>
#include <sys/stat.h>

#include "exchange_fixture.h"
#include "translation_units.h"

namespace parlex::exchange::test {
namespace {

// Replaces the first `from` in `text`, which must hold it.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // A missing string is recorded as a failure and the text comes back unchanged. Calling
    // replace() at npos would throw out_of_range and end the test before its other checks report.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Converts through iconv into a buffer sized once for the worst case: a UTF-8 byte yields at most
// one UTF-16 unit, so two bytes of output per input byte are enough, and two more hold the
// byte-order mark. The target "UTF-16LE" names its byte order, so iconv writes no mark of its own.
// The input must be valid UTF-8.
std::string Utf16le(std::string_view utf8) {
    std::string out(utf8.size() * 2 + 2, '\0');
    const iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data() + 2;
    std::size_t outLeft = out.size() - 2;
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // outLeft counts the unused bytes only, so the mark stays within the length. For "é", two
    // bytes of UTF-8, the buffer has 6 bytes, outLeft goes from 4 to 2, and 4 bytes remain: the
    // mark and one unit.
    out.resize(out.size() - outLeft);
    out[0] = '\xFF';  // byte-order mark
    out[1] = '\xFE';
    return out;
}

const std::string kGermanSource = LangFile("ANSI_CHARSET", {
    "Open=Open the file",
    "Save=Save the file",
    "Size=Size of the window in pixels, as it was when it was last closed",
    "Quit=Quit",
    "Gone=Removed later",
});

// A translator's round: export, translate, the source changes (Save's text, Gone removed),
// msgmerge brings the translations to the new export (Save fuzzy, Gone obsolete), msgcat
// converts to Latin-1 and wraps at 30 columns. Only what gettext's tools wrote is imported.
TEST_F(ExchangeTest, ImportsWhatMsgmergeAndMsgcatWrote) {
    // Quit has a text already, which the export passes on to the translator. [Other] has an Open
    // too, which must keep its text although the key is the same.
    const std::string dest = File("de.lang", "; Deutsch\r\n" + LangFile("ANSI_CHARSET", {
        "Open=", "Save=", "Size=", "Quit=Ende", "Gone=",
    }) + "[Other]\r\nOpen=kept\r\n");
    ASSERT_EQ(Run({"export", File("en.lang", kGermanSource), dest, Path("de.po")}).status, 0);
    // Each first string below is the piece of an exported entry from just after its msgctxt quote
    // to the point where the translation belongs, so one replacement adds a comment above the
    // entry and the translation inside msgstr. The match is literal: a change in how the exporter
    // lays out entries shows here first.
    std::string translated = ReadAll(Path("de.po"));
    for (const auto& [context, translation] : std::vector<std::pair<std::string, std::string>>{
             {"Open\"\nmsgid \"Open the file\"\nmsgstr \"", "Datei öffnen"},
             {"Save\"\nmsgid \"Save the file\"\nmsgstr \"", "Datei speichern"},
             {"Size\"\nmsgid \"Size of the window in pixels, as it was when it was last closed\"\nmsgstr \"",
              "Größe des Fensters in Pixeln, wie es zuletzt geschlossen wurde"},
             {"Quit\"\nmsgid \"Quit\"\nmsgstr \"Ende", "Beenden"},
             {"Gone\"\nmsgid \"Removed later\"\nmsgstr \"", "Später entfernt"},
         })
        translated = Replaced(translated, "msgctxt \"" + context, "# checked by Anna\nmsgctxt \"" + context + translation);
    // Quit's msgstr was not empty, so the insertion landed behind the old text and gave
    // "EndeBeenden"; this takes the old text out.
    translated = Replaced(translated, "msgstr \"EndeBeenden\"", "msgstr \"Beenden\"");
    File("translated.po", translated);

    const std::string changedSource =
        LangFile("ANSI_CHARSET", {"Open=Open the file", "Save=Save the file now",
                                  "Size=Size of the window in pixels, as it was when it was last closed", "Quit=Quit"});
    ASSERT_EQ(Run({"export", File("en2.lang", changedSource), dest, Path("new.pot")}).status, 0);
    const Outcome merged = Gettext("msgmerge", {"--quiet", "--width=30", "-o", Path("merged.po"), Path("translated.po"), Path("new.pot")});
    PARLEX_SKIP_WITHOUT(merged);
    ASSERT_EQ(merged.status, 0) << merged.err;
    const Outcome converted = Gettext("msgcat", {"--to-code=ISO-8859-1", "--width=30", "-o", Path("latin1.po"), Path("merged.po")});
    ASSERT_EQ(converted.status, 0) << converted.err;
    const std::string latin1 = ReadAll(Path("latin1.po"));
    // What the import is to cope with is really there.
    for (const char* shown : {"charset=ISO-8859-1", "#, fuzzy", "#~ msgctxt \"Gone\"", "# checked by Anna",
                              "msgstr \"\"\n\"Gr\xF6\xDF" "e des ", "\xF6" "ffnen"})
        EXPECT_NE(latin1.find(shown), std::string::npos) << shown << "\nin\n" << latin1;

    // The literals are cut after \xF6 and \xDF because a hex escape takes in every hex digit that
    // follows: in "\xF6ffnen" the two f's would become part of the number. Head and tail serve
    // both imports, which differ in the Save line alone.
    const std::string expectedHead = "; Deutsch\r\n[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\nOpen=Datei \xF6" "ffnen\r\n";
    // Gone stays empty although the PO still carries its translation: obsolete entries are not
    // imported, and they are not told as unknown or skipped either.
    const std::string expectedTail = "Size=Gr\xF6\xDF" "e des Fensters in Pixeln, wie es zuletzt geschlossen wurde\r\n"
                                     "Quit=Beenden\r\nGone=\r\n[Other]\r\nOpen=kept\r\n";
    // The result goes to a copy, so dest keeps its texts and the --fuzzy import below starts from
    // the same state.
    const Outcome imported = Run({"import", dest, Path("latin1.po"), "--output", File("out.lang", ReadAll(dest))});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "parlex-cli: skipped 1 fuzzy entry (--fuzzy takes them)\n");
    EXPECT_EQ(ReadAll(Path("out.lang")), expectedHead + "Save=\r\n" + expectedTail);
    const Outcome fuzzy = Run({"import", dest, Path("latin1.po"), "--fuzzy"});
    EXPECT_EQ(fuzzy.status, 0) << fuzzy.err;
    EXPECT_EQ(fuzzy.err, "");
    EXPECT_EQ(ReadAll(dest), expectedHead + "Save=Datei speichern\r\n" + expectedTail);
}

// Open's key comes from resname, which goes before the id "1"; the other units have only an id.
// The states "new", "needs-translation" and "needs-adaptation" make a unit fuzzy, while
// "needs-review-translation" and a missing state count as translated. Size's text is put together
// from two mrk elements and the space between them. Close has a state but no text at all.
const std::string kXliff = R"(<?xml version="1.0" encoding="UTF-8"?>
<xliff version="1.2" xmlns="urn:oasis:names:tc:xliff:document:1.2">
 <file original="en.lang" source-language="en" target-language="de" datatype="plaintext">
  <header/>
  <body>
   <group id="menu">
    <trans-unit id="1" resname="Open"><source>Open the file</source><target state="translated">Datei &#246;ffnen</target></trans-unit>
    <trans-unit id="Save"><source>Save</source><target state="needs-review-translation">Speichern</target></trans-unit>
   </group>
   <trans-unit id="Quit"><source>Quit</source><target state="final"><![CDATA[Beenden & <raus>]]></target></trans-unit>
   <trans-unit id="Size"><source>Size</source>
    <target><mrk mtype="seg" mid="1">Größe</mrk> <mrk mtype="seg" mid="2">in Pixeln</mrk></target>
    <note>no state: translated</note>
   </trans-unit>
   <trans-unit id="Help"><source>Help</source><target state="new">Hilfe</target></trans-unit>
   <trans-unit id="About"><source>About</source><target state="needs-translation">&#220;ber</target></trans-unit>
   <trans-unit id="Print"><source>Print</source><target state="needs-adaptation">Drucken</target></trans-unit>
   <trans-unit id="Close"><source>Close</source><target state="needs-translation"/></trans-unit>
   <trans-unit id="Zoom"><source>Zoom</source><target state="translated">Zoomen</target></trans-unit>
  </body>
 </file>
</xliff>
)";

TEST_F(ExchangeTest, ImportsXliff12WithAndWithoutStates) {
    const std::string empty = LangFile("ANSI_CHARSET", {"Open=", "Save=", "Quit=", "Size=", "Help=", "About=", "Print=", "Close="});
    const std::string taken = LangFile("ANSI_CHARSET", {"Open=Datei \xF6" "ffnen", "Save=Speichern", "Quit=Beenden & <raus>",
                                                        "Size=Gr\xF6\xDF" "e in Pixeln"});
    const std::string fuzzyTaken = "Help=Hilfe\r\nAbout=\xDC" "ber\r\nPrint=Drucken\r\n";
    struct Case {
        const char* name;
        std::string xliff;
    };
    for (const Case& c : {Case{"UTF-8", kXliff},
                          Case{"UTF-16", Utf16le(Replaced(kXliff, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""))}}) {
        SCOPED_TRACE(c.name);
        const std::string input = File("de.xlf", c.xliff);
        // Written anew for each case, since the --fuzzy import at the end of the case before has
        // filled it.
        const std::string dest = File("de.lang", empty);
        const Outcome imported = Run({"import", dest, input});
        EXPECT_EQ(imported.status, 0) << imported.err;
        // The three are Help, About and Print. Close has a fuzzy state but no text, so it is not
        // counted. Zoom has no entry in dest, which is told but does not make the import fail.
        EXPECT_EQ(imported.err, "parlex-cli: unknown key Zoom\nparlex-cli: skipped 3 fuzzy entries (--fuzzy takes them)\n");
        EXPECT_EQ(ReadAll(dest), taken + "Help=\r\nAbout=\r\nPrint=\r\nClose=\r\n");
        EXPECT_EQ(Run({"import", dest, input, "--fuzzy"}).status, 0);
        EXPECT_EQ(ReadAll(dest), taken + fuzzyTaken + "Close=\r\n");
    }
}

TEST_F(ExchangeTest, RefusedImportLeavesEverythingByteForByte) {
    // The spaces around "=" and the comment inside the section are things a rewrite would alter,
    // so even a write that stored no translation would show.
    const std::string dest = File("ru.lang", "; ru\r\n[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n; inside\r\nA = \r\nB=\r\nC=\r\n\r\n[Other]\r\nx=1\r\n");
    // Only B and C make the import fail. CP1251 has the Cyrillic letters and the euro sign, so A
    // could be stored, but it is not written either. B repeats one character that cannot be
    // stored, and it is told once. In C the PO escape \n becomes a real line break, while an entry
    // is a single line.
    const std::string po = File("ru.po",
                                "msgctxt \"A\"\nmsgid \"Hello\"\nmsgstr \"Привет €\"\n\n"
                                "msgctxt \"B\"\nmsgid \"Chinese\"\nmsgstr \"中文 € 中\"\n\n"
                                "msgctxt \"C\"\nmsgid \"Two lines\"\nmsgstr \"one\\ntwo\"\n\n"
                                "msgctxt \"Z\"\nmsgid \"Unknown\"\nmsgstr \"неизвестно\"\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", dest, po}, {"import", dest, po, "--output", Path("out.lang")}}) {
        // The trace shows 3 for the import into dest and 5 for the one with --output, whose file
        // does not exist beforehand and must not be created.
        SCOPED_TRACE(args.size());
        const auto before = Snapshot();
        const Outcome refused = Run(args);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        // Status 1 tells a refusal apart from an input that cannot be read, which gives 2. The
        // unknown key Z is told but is not among the 2 translations counted.
        EXPECT_EQ(refused.err, "parlex-cli: unknown key Z\n"
                               "parlex-cli: B: CP1251 cannot hold \"中\" U+4E2D, \"文\" U+6587\n"
                               "parlex-cli: C: the translation holds a line break, which no entry can\n"
                               "parlex-cli: nothing written: 2 translations cannot be stored in " + dest + "\n");
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(ExchangeTest, ImportChangesTheSectionOnly) {
    // LF line ends; A stands outside the section too, B twice inside it.
    const std::string dest = File("ru.lang", "; head\n[Other]\nA=outside\n[Quillon]\nINTL_CHARSET=RUSSIAN_CHARSET\n"
                                             "A=old\nB=\nB=second\nKeep=\xEE\xF1\xF2\xE0\xB8\xF2\xF1\xFF\n\n[Tail]\nA=tail\n");
    // gettext tells messages apart by msgctxt and msgid together, so the two A entries are no
    // duplicates to its parser; the import goes by the key alone. The empty msgstr of Keep leaves
    // the file's text standing, and that of Unknown keeps the key from being told. With no header
    // to name a charset, the texts have to be UTF-8.
    const std::string po = File("ru.po",
                                "msgctxt \"A\"\nmsgid \"First\"\nmsgstr \"first\"\n\n"
                                "msgctxt \"A\"\nmsgid \"Second\"\nmsgstr \"  second  \"\n\n"  // the last one stands
                                "msgctxt \"B\"\nmsgid \"Bee\"\nmsgstr \"бэ\"\n\n"
                                "msgctxt \"INTL_CHARSET\"\nmsgid \"Charset\"\nmsgstr \"ANSI_CHARSET\"\n\n"
                                "msgctxt \"Keep\"\nmsgid \"Keep\"\nmsgstr \"\"\n\n"
                                "msgctxt \"Unknown\"\nmsgid \"Untranslated\"\nmsgstr \"\"\n\n"
                                "msgctxt \"Zed\"\nmsgid \"Zed\"\nmsgstr \"зед\"\n\n"
                                "msgid \"No context\"\nmsgstr \"без ключа\"\n");
    const Outcome imported = Run({"import", dest, po});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "parlex-cli: unknown key Zed\n"
                            "parlex-cli: left INTL_CHARSET alone: INTL_ entries are not imported\n"
                            "parlex-cli: left out 1 units without msgctxt, which have no key\n");
    // B stood twice in the section and is written once, in the place of the first. A changes in
    // [Quillon] only, and the LF line ends stay.
    EXPECT_EQ(ReadAll(dest), "; head\n[Other]\nA=outside\n[Quillon]\nINTL_CHARSET=RUSSIAN_CHARSET\n"
                             "A=second\nB=\xE1\xFD\nKeep=\xEE\xF1\xF2\xE0\xB8\xF2\xF1\xFF\n\n[Tail]\nA=tail\n");
}

// A key from the file is told with its control characters written out, never sent to the
// terminal as they are: C0 and DEL as \x1b, C1 as \u009b.
TEST_F(ExchangeTest, KeysAreToldWithTheirControlCharactersEscaped) {
    const std::string dest = File("de.lang", LangFile("ANSI_CHARSET", {"B\x1b[2J=", "C="}));
    struct Case {
        const char* name;
        std::string bytes;
        std::string told;
        int status;
    };
    const Case cases[] = {
        {"unknown.po", "msgctxt \"\\033]0;title\\007\"\nmsgid \"a\"\nmsgstr \"x\"\n\n"
                       "msgctxt \"Z\\r\\177\xC2\x9B" "1m\"\nmsgid \"z\"\nmsgstr \"z\"\n",
         "parlex-cli: unknown key \\x1b]0;title\\x07\n"
         "parlex-cli: unknown key Z\\x0d\\x7f\\u009b1m\n", 0},
        {"intl.po", "msgctxt \"INTL_\\033[5m\"\nmsgid \"a\"\nmsgstr \"x\"\n",
         "parlex-cli: left INTL_\\x1b[5m alone: INTL_ entries are not imported\n", 0},
        {"refused.po", "msgctxt \"B\\033[2J\"\nmsgid \"b\"\nmsgstr \"\xE4\xB8\xAD\"\n\n"
                       "msgctxt \"C\"\nmsgid \"c\"\nmsgstr \"\xC2\x85\"\n",
         "parlex-cli: B\\x1b[2J: WINDOWS-1252 cannot hold \"\xE4\xB8\xAD\" U+4E2D\n"
         "parlex-cli: C: WINDOWS-1252 cannot hold \"\\u0085\" U+0085\n"
         "parlex-cli: nothing written: 2 translations cannot be stored in " + dest + "\n", 1},
        {"unknown.xlf", "<xliff version=\"1.2\"><file><body>\n<trans-unit id=\"&#x9b;X\"><source>a</source>"
                        "<target>x</target></trans-unit>\n</body></file></xliff>\n",
         "parlex-cli: unknown key \\u009bX\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Run({"import", dest, File(c.name, c.bytes)});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.told);
    }
}

// --output naming DEST, by its path or through a link, writes what an import into DEST writes;
// another file given as --output keeps its own lines outside the section.
TEST_F(ExchangeTest, ImportOutputIntoDestItselfOrAnotherFile) {
    const std::string original = "; head\n[Quillon]\nINTL_CHARSET=RUSSIAN_CHARSET\nA=old\nB=\n[Tail]\nT=1\n";
    const std::string po = File("ru.po", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"а\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"б\"\n");
    const std::string expected = "; head\n[Quillon]\nINTL_CHARSET=RUSSIAN_CHARSET\nA=\xE0\nB=\xE1\n[Tail]\nT=1\n";
    const std::string dest = File("ru.lang", original);
    fs::create_symlink("ru.lang", Path("link.lang"));
    for (const std::string& output : {dest, Path("link.lang")}) {
        // The pass before has translated the file; without this the second output would have
        // nothing left to change.
        File("ru.lang", original);
        const Outcome imported = Run({"import", dest, po, "--output", output});
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(ReadAll(dest), expected) << output;
        // A writer that renames a new file over the path it was given would put a plain file in
        // the link's place and leave ru.lang as it was.
        EXPECT_TRUE(fs::is_symlink(Path("link.lang")));
    }
    // dest holds the translations by now, so this import changes no text, yet the other file is
    // still written. Its whole section is replaced by dest's, INTL_CHARSET included, while [Mine]
    // stays and dest's head comment and [Tail] do not come along.
    const std::string other = File("other.lang", "[Mine]\nM=1\n[Quillon]\nA=x\n");
    ASSERT_EQ(Run({"import", dest, po, "--output", other}).status, 0);
    EXPECT_EQ(ReadAll(other), "[Mine]\nM=1\n[Quillon]\nINTL_CHARSET=RUSSIAN_CHARSET\nA=\xE0\nB=\xE1\n");
}

TEST_F(ExchangeTest, ImportThatChangesNothingLeavesTheFileAlone) {
    // Not in the writer's form (a comment and spaces in the section), which a write would change.
    const std::string dest = File("ru.lang", "[Quillon]\r\n; translated by hand\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"
                                             "A = \xE0\r\nB=\r\n");
    // A's byte \xE0 already reads as the translation in CP1251, and B is fuzzy without --fuzzy
    // being given, so no entry has anything to change.
    const std::string po = File("ru.po", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"а\"\n\n#, fuzzy\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"б\"\n");
    struct stat before {};
    ASSERT_EQ(::stat(dest.c_str(), &before), 0);
    const Outcome imported = Run({"import", dest, po});
    EXPECT_EQ(imported.status, 0) << imported.err;
    struct stat after {};
    ASSERT_EQ(::stat(dest.c_str(), &after), 0);
    // A new inode would show that a fresh file was renamed into place, even with the same bytes;
    // the comparison after it catches a rewrite in place that reformats the section.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadAll(dest), "[Quillon]\r\n; translated by hand\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\nA = \xE0\r\nB=\r\n");
}

// `messages` messages under a header without a charset, over 2 MiB (so read in pieces), the
// last one's translation a Latin-1 byte, on line 4 * messages - 1.
std::string LargePoWithoutCharset(int messages) {
    std::string po;
    for (int i = 0; i < messages; ++i) {
        const std::string n = std::to_string(i);
        po += "msgctxt \"Key." + n + "\"\nmsgid \"Source text number " + n + "\"\nmsgstr \"" +
              (i + 1 < messages ? "Translated text " + n : std::string("\xE9")) + "\"\n\n";
    }
    EXPECT_GT(po.size(), std::size_t{2} << 20);
    return po;
}

// <xliff><file><body>UNITS</body></file></xliff>
std::string Xliff(std::string_view units) {
    return "<xliff version=\"1.2\"><file><body>" + std::string(units) + "</body></file></xliff>";
}

// `head`, `levels` times `open`, as many `close`, `tail`.
std::string Nested(std::string_view head, std::string_view open, std::string_view close, int levels, std::string_view tail) {
    std::string nested(head);
    for (int i = 0; i < levels; ++i) nested += open;
    for (int i = 0; i < levels; ++i) nested += close;
    return nested += tail;
}

// What XML defines is read as it says: the five entities and character references, anywhere,
// a DOCTYPE that names its DTD, and elements nested as deep as the bound.
TEST_F(ExchangeTest, XliffReferencesDoctypeAndNestingWithinTheRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<std::string, std::string>> units;  // key, translation
    };
    // The first case mixes both forms of number: &#x44F; and &#1103; are the same letter, as 0x44F
    // is 1103. Inside CDATA nothing is a reference, so &nbsp; stays as it stands, and the text of
    // the inner g joins the target's. In the second case the lone '&' is inside a comment, where
    // XML allows it.
    const Case cases[] = {
        {"references",
         Xliff("<trans-unit id=\"&lt;&#x41;&#66;&gt;\"><target state=\"&#x74;ranslated\">&amp;&apos;&quot;&#x44F;&#1103;&#x1F600;"
               "&#9;<![CDATA[&nbsp;]]><g>&lt;</g></target></trans-unit>"),
         {{"<AB>", "&'\"яя\xF0\x9F\x98\x80\t&nbsp;<"}}},
        {"public DTD",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE xliff PUBLIC \"-//XLIFF//DTD XLIFF//EN\" "
         "\"http://www.oasis-open.org/committees/xliff/documents/xliff.dtd\">\n<!-- & -->" +
             Xliff("<trans-unit id=\"A\"><target>x</target></trans-unit>"),
         {{"A", "x"}}},
        // xliff, file, body, group, trans-unit, target: 994 <g> make 1000 levels
        {"deepest", Nested("<xliff><file><body><group><trans-unit id=\"A\"><target>", "<g>", "</g>", 994,
                           "x</target></trans-unit></group></body></file></xliff>"),
         {{"A", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationUnits read;
        const IoResult result = ReadTranslationUnits(File("in.xlf", c.bytes), ExchangeFormat::Xliff, read);
        ASSERT_TRUE(result.ok()) << result.message();
        std::vector<std::pair<std::string, std::string>> units;
        for (const TranslationUnit& unit : read.units()) units.emplace_back(unit.key, unit.translation);
        EXPECT_EQ(units, c.units);
    }
}

TEST_F(ExchangeTest, MalformedInputsFailWithTheirLine) {
    const std::string dest = File("de.lang", LangFile("ANSI_CHARSET", {"A=", "B="}));
    struct Case {
        // Also the name of the input file: no option gives the format, so the extension decides
        // whether it is read as PO or XLIFF.
        const char* name;
        std::string bytes;
        // Starts with a colon and the line where the place is known, or with a colon and a space
        // where the failure is told without a line.
        std::string told;  // after "parlex-cli: PATH"
    };
    const std::string unit = "<trans-unit id=\"A\"><source>a</source><target>x</target></trans-unit>\n";
    const Case cases[] = {
        {"string.po", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\n\nmsgctxt \"B\"\n", ":4: end-of-line within string"},
        {"keyword.po", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\"\nmsgfoo \"y\"\n", ":4: keyword \"msgfoo\" unknown"},
        {"twice.po", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\"\n\nmsgctxt \"A\"\nmsgid \"a\"\nmsgstr \"y\"\n",
         ":6: duplicate message definition"},
        {"nomsgstr.po", "msgctxt \"A\"\nmsgid \"a\"\n", ":2: missing 'msgstr' section"},
        {"bytes.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\xFF\"\n",
         ":6: invalid multibyte sequence"},
        {"charset.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KLINGON\\n\"\n",
         ": the header names the charset \"KLINGON\", which is not known"},
        // Without a charset the texts would pass on as the file's bytes: they must be UTF-8.
        {"latin1.po", "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"\xC3\xA9\"\n\nmsgctxt \"B\"\nmsgid \"b\"\nmsgstr \"\xD6l\"\n",
         ":7: byte 0xD6 is not UTF-8, and the header names no charset to read it in"},
        {"template.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CHARSET\\n\"\n\n# \xE9t\xE9\nmsgctxt \"A\"\n"
                        "msgid \"a\"\nmsgstr \"\xE9\"\n",
         ":4: byte 0xE9 is not UTF-8, and the header names no charset to read it in"},
        {"escaped.po", "msgctxt \"A\\033\"\nmsgid \"a\"\nmsgstr \"\\326l\"\n",
         ": the message with msgctxt \"A\\x1b\" is not UTF-8, and the header names no charset to read it in"},
        {"large.po", LargePoWithoutCharset(70'000), ":279999: byte 0xE9 is not UTF-8, and the header names no charset to read it in"},
        {"tags.xlf", "<?xml version=\"1.0\"?>\n<xliff version=\"1.2\">\n<file><body>\n" + unit + "<trans-unit id=\"B\"></source>\n",
         ":5: Start-end tags mismatch"},
        {"empty.xlf", "", ":1: No document element found"},
        {"version.xlf", "<?xml version=\"1.0\"?>\n\n<xliff version=\"2.0\"><file/></xliff>\n", ":3: XLIFF 2.0 is not read; XLIFF 1.2 is"},
        {"root.xlf", "<?xml version=\"1.0\"?>\n<html><body/></html>\n", ":2: not XLIFF: the root element is <html>"},
        {"noid.xlf", "<xliff version=\"1.2\"><file><body>\n\n  <trans-unit><source>a</source></trans-unit>\n</body></file></xliff>",
         ":3: a trans-unit without id"},
        {"encoding.xlf", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<xliff version=\"1.2\"/>\n",
         ":1: the encoding windows-1251 is not read; UTF-8, UTF-16 and ISO-8859-1 are"},
        // Each letter beyond ASCII is two bytes of what pugixml parsed: its offsets are not the file's.
        {"latin1.xlf", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<xliff version=\"1.2\"><file><body>" +
                           std::string(16, '\xE9') + "\n<trans-unit id=\"A\"><source>a</x>\n\n\n\n",
         ":3: Start-end tags mismatch"},
        {"utf16.xlf", Utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<xliff version=\"1.2\"><file><body>\xC3\xA9\xE4\xB8\xAD\n<trans-unit id=\"A\"><source>a</target>"),
         ":3: Start-end tags mismatch"},
        // Nesting: refused at the first element below the bound (each on a line of its own).
        {"groups.xlf", Nested("<xliff version=\"1.2\"><file><body>\n", "<group>\n", "</group>", 100000, "</body></file></xliff>"),
         ":999: elements nested deeper than 1000 levels"},
        {"g.xlf", Nested("<xliff version=\"1.2\"><file><body>\n<trans-unit id=\"A\"><target>\n", "<g>\n", "</g>", 100000,
                         "</target></trans-unit></body></file></xliff>"),
         ":998: elements nested deeper than 1000 levels"},
        // References XML does not define, wherever they stand; and no entity comes from a DOCTYPE.
        {"nbsp.xlf", Xliff("\n<trans-unit id=\"A\"><target>a&nbsp;b</target></trans-unit>"), ":2: the entity &nbsp; is not defined"},
        {"amp.xlf", Xliff("\n<trans-unit id=\"A\"><target>Fish & chips</target></trans-unit>"),
         ":2: a '&' that begins no reference (\"&amp;\" writes one)"},
        {"attribute.xlf", Xliff("\n\n<trans-unit id=\"A&B\"><target>x</target></trans-unit>"),
         ":3: a '&' that begins no reference (\"&amp;\" writes one)"},
        {"source.xlf", Xliff("\n<trans-unit id=\"A\"><source>&copy;</source><target>x</target></trans-unit>"),
         ":2: the entity &copy; is not defined"},
        {"nul.xlf", Xliff("\n<trans-unit id=\"A\"><target>a&#0;b</target></trans-unit>"), ":2: &#0; is not a character XML holds"},
        {"surrogate.xlf", Xliff("\n<trans-unit id=\"A\"><target>&#xD800;</target></trans-unit>"),
         ":2: &#xD800; is not a character XML holds"},
        {"control.xlf", Xliff("\n<trans-unit id=\"A\"><target>&#1;</target></trans-unit>"), ":2: &#1; is not a character XML holds"},
        {"doctype.xlf", "<?xml version=\"1.0\"?>\n<!DOCTYPE xliff [\n<!ENTITY nb \"x\">\n]>\n" + Xliff("<trans-unit id=\"A\"><target>&nb;</target></trans-unit>"),
         ":2: a DOCTYPE that declares entities; XLIFF uses none"},
        {"nulbyte.xlf", Xliff("\n<trans-unit id=\"A\"><target>a</target></trans-unit>\n") + std::string(1, '\0') + "junk",
         ":3: a NUL character, which XML does not hold"},
        {"nulutf16.xlf", Utf16le(Xliff("\n<trans-unit id=\"A\"><target>a</target></trans-unit>\n")) + std::string(2, '\0'),
         ":3: a NUL character, which XML does not hold"},
        {"tworoots.xlf", "<xliff version=\"1.2\"/>\n<trans-unit id=\"A\"><target>x</target></trans-unit>\n",
         ":2: a second root element <trans-unit>"},
        {"lateDoctype.xlf", Xliff("") + "\n<!DOCTYPE xliff>\n", ":2: a DOCTYPE inside the document"},
    };
    // In latin1.xlf the 16 letters become 32 bytes of UTF-8, so an offset into the parsed text
    // lies 16 bytes further on than in the file; taken as it is, it would pass the trailing line
    // ends and give a line after 3. In utf16.xlf it errs the other way, since an ASCII character
    // takes two bytes in the file and one when parsed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = File(c.name, c.bytes);
        const auto before = Snapshot();
        const Outcome outcome = Run({"import", dest, input});
        // Status 2 is for an input that cannot be read, whatever is wrong with it; standard error
        // holds that one message and nothing more.
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "parlex-cli: " + input + c.told + "\n");
        EXPECT_EQ(Snapshot(), before);
    }
}

}  // namespace
}  // namespace parlex::exchange::test
