// TMX both ways, PO into the memory, and the translations found beside a source file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "memory_files.h"
#include "pair_units.h"
#include "temp_folder.h"
#include "whole_file.h"

namespace {

using parlex::IoResult;
using parlex::memory::MemoryUnit;

class MemoryFilesTest : public parlex::test::TempFolderTest {
protected:
    // A failed open is reported here with its message, but EXPECT_TRUE does not end the test, so
    // the caller then receives an empty pointer.
    std::unique_ptr<parlex::memory::MemoryStore> Open(const std::string& name) {
        IoResult error;
        auto store = parlex::memory::OpenSqliteMemory(Path(name), error);
        EXPECT_TRUE(store) << error.message();
        return store;
    }
};

TEST_F(MemoryFilesTest, TmxRoundTripIsValidXmlAndGivesTheUnitsBack) {
    auto store = Open("a.sqlite");
    // The texts hold what a TMX writer has to escape or keep: &, angle brackets, quotes,
    // characters beyond ASCII, and "\\n", which is a backslash and an n rather than a line break.
    // The third unit has no key. The one that cannot be written stands last, so that the first
    // three keep their index when they are compared with what is read back.
    const std::vector<MemoryUnit> units = {
        {"Save & quit <now>", "Сохранить и выйти «сейчас»", "ru", "SAVE", "/files/ru.lang", 0},
        {"\"Quoted\" %s\\n", "「引用」%s\\n", "ja", "QUOTE", "/files/ja.lang", 0},
        {"No key", "Kein Schlüssel", "de", "", "/files/de.tmx", 0},
        {"Bell\x07", "Звонок", "ru", "BELL", "/files/ru.lang", 0},  // XML 1.0 cannot hold U+0007
    };
    ASSERT_TRUE(store->Add(units).ok());
    parlex::memory::TmxReport report;
    ASSERT_TRUE(parlex::memory::WriteTmx(*store, Path("out.tmx"), "", "en", &report).ok());
    // Of four units three are written and the one with U+0007 is only counted. A text that XML
    // cannot hold must not fail the whole export.
    EXPECT_EQ(report.units, 3u);
    EXPECT_EQ(report.leftOut, 1u);
    // std::system gives 0 only if the shell finds xmllint and xmllint accepts the file, so the
    // machine that runs this test needs it installed.
    EXPECT_EQ(std::system(("xmllint --noout " + Path("out.tmx")).c_str()), 0);

    const parlex::memory::FileUnits read = parlex::memory::ReadTmx(Path("out.tmx"), "/files/out.tmx");
    ASSERT_TRUE(read.error.ok()) << read.error.message();
    // ASSERT, since the loop below indexes three units and would read past the end of a shorter
    // list.
    ASSERT_EQ(read.units.size(), 3u);
    // Units are compared by position, so the export has to keep the order in which they were
    // added. The path and the number of a unit are not compared.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.units[i].source, units[i].source);
        EXPECT_EQ(read.units[i].translation, units[i].translation);
        EXPECT_EQ(read.units[i].language, units[i].language);
        EXPECT_EQ(read.units[i].key, units[i].key);
    }
}

TEST_F(MemoryFilesTest, ReadsATmxOfAnotherTool) {
    // The source variant stands second here, so it has to be found by srclang, and "EN-US" must
    // match "en-US" whatever the case. The DTD named in the DOCTYPE does not exist in the folder,
    // and reading has to work without it.
    Write("other.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tmx SYSTEM "tmx14.dtd">
<tmx version="1.4">
  <header creationtool="OtherTool" creationtoolversion="2.0" datatype="PlainText" segtype="sentence"
          adminlang="en-us" srclang="EN-US" o-tmf="ABCTransMem"/>
  <body>
    <tu tuid="1">
      <tuv xml:lang="de-de"><seg>Datei <ph x="1">%s</ph> öffnen</seg></tuv>
      <tuv xml:lang="en-US"><seg>Open file <ph x="1">%s</ph></seg></tuv>
      <tuv xml:lang="FR-fr"><seg>Ouvrir le fichier <bpt i="1">&lt;b&gt;</bpt>%s<ept i="1">&lt;/b&gt;</ept></seg></tuv>
    </tu>
    <tu><tuv xml:lang="en-US"><seg>Only a source</seg></tuv><tuv xml:lang="de-DE"><seg></seg></tuv></tu>
  </body>
</tmx>
)");
    const parlex::memory::FileUnits read = parlex::memory::ReadTmx(Path("other.tmx"), "o");
    ASSERT_TRUE(read.error.ok()) << read.error.message();
    // Each translated variant becomes a unit with the shared source: the first tu has three
    // variants and gives two units, German and French. The second tu has an empty translation,
    // gives none, and is the one counted in leftOut.
    ASSERT_EQ(read.units.size(), 2u);
    EXPECT_EQ(read.units[0].source, "Open file %s");
    EXPECT_EQ(read.units[0].language, "de-DE");
    EXPECT_EQ(read.units[0].translation, "Datei %s öffnen");
    EXPECT_EQ(read.units[1].language, "fr-FR");
    // The text inside ph, bpt and ept stays part of the segment, so the escaped tags come back as
    // <b> and </b>.
    EXPECT_EQ(read.units[1].translation, "Ouvrir le fichier <b>%s</b>");
    EXPECT_EQ(read.leftOut, 1u);

    // Two ways to fail: XML that breaks off, and well-formed XML whose root is not tmx.
    Write("broken.tmx", "<tmx><body><tu>");
    EXPECT_FALSE(parlex::memory::ReadTmx(Path("broken.tmx"), "o").error.ok());
    Write("notmx.xml", "<xliff/>");
    EXPECT_FALSE(parlex::memory::ReadTmx(Path("notmx.xml"), "o").error.ok());
}

TEST_F(MemoryFilesTest, PoGivesItsTranslatedUnitsWithTheirSources) {
    Write("de.po", R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "OPEN"
msgid "Open"
msgstr "Öffnen"

#, fuzzy
msgctxt "CLOSE"
msgid "Close"
msgstr "Schliessen"

msgctxt "QUIT"
msgid "Quit"
msgstr ""
)");
    const parlex::memory::FileUnits read = parlex::memory::ReadExchangeFile(Path("de.po"), "o", "de");
    ASSERT_TRUE(read.error.ok()) << read.error.message();
    // Four entries are read. OPEN becomes a unit with its msgctxt as the key; the fuzzy CLOSE and
    // the untranslated QUIT make the two left out. The header, with its empty msgid, counts as
    // neither.
    ASSERT_EQ(read.units.size(), 1u);
    EXPECT_EQ(read.units[0].key, "OPEN");
    EXPECT_EQ(read.units[0].source, "Open");
    EXPECT_EQ(read.units[0].translation, "Öffnen");
    EXPECT_EQ(read.leftOut, 2u);
}

TEST_F(MemoryFilesTest, TranslationsBesideASourceAreNamedAsItIsWithAnotherCode) {
    // The decoys are git.lang, which has no code, gitk-ru.lang, which has another stem, and
    // git-ru.txt, which has another extension.
    for (const char* name : {"git-en.lang", "git-ru.lang", "git-zh_TW.lang", "git-PT-br.lang", "git.lang", "gitk-ru.lang",
                             "git-ru.txt", "app.lang", "app_de.lang", "app-fr.lang"})
        Write(name, "");
    // The expected names are in byte order, and the order is compared too: the capital P comes
    // before r and z, and "-" comes before "_", so app-fr.lang precedes app_de.lang. The source
    // itself is not listed.
    struct Case {
        const char* source;
        std::vector<std::string> expected;
    } const cases[] = {
        {"git-en.lang", {"git-PT-br.lang", "git-ru.lang", "git-zh_TW.lang"}},
        {"app.lang", {"app-fr.lang", "app_de.lang"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // The temporary folder is cut off at the last slash, so that only the file names are
        // compared.
        for (const auto& file : parlex::memory::TranslationsBeside(Path(c.source)))
            names.push_back(file.path.substr(file.path.rfind('/') + 1));
        EXPECT_EQ(names, c.expected) << c.source;
    }
    // The path keeps the spelling of the file, "PT-br", while the language code is brought to its
    // normal form.
    EXPECT_EQ(parlex::memory::TranslationsBeside(Path("git-en.lang"))[0].language.Bcp47(), "pt-BR");
}

// An underscore becomes a hyphen and a two-letter region becomes upper case. A four-letter second
// part such as "Hant" is a script, not a region, and stays as it is.
TEST(NormalLanguage, LowerLanguageUpperRegion) {
    EXPECT_EQ(parlex::memory::NormalLanguage("pt_br"), "pt-BR");
    EXPECT_EQ(parlex::memory::NormalLanguage("EN-US"), "en-US");
    EXPECT_EQ(parlex::memory::NormalLanguage("zh-Hant"), "zh-Hant");
    EXPECT_EQ(parlex::memory::NormalLanguage("ru"), "ru");
}

}  // namespace
