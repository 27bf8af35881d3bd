/*
 * Reads glossary files from disk into a Glossary and checks the terms or the error message that
 * comes back. The tests write their bytes into the fixture's temporary folder and pass the path
 * on, as the extension decides how a file is read. TermsOf turns the terms into lines of text, so
 * that source, targets, note and order are compared at once.
 */
#include "glossary_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"
#include "text_checks.h"

namespace parlex::exchange {
namespace {

// "source -> target, target" for each term.
std::vector<std::string> TermsOf(const Glossary& glossary) {
    std::vector<std::string> terms;
    for (const Glossary::Term& term : glossary.Terms()) {
        std::string line = ToUtf8(term.source) + " ->";
        for (const std::u32string& target : term.targets) line += " " + ToUtf8(target);
        // A note is put in parentheses at the end, so a term without one leaves no trace in the
        // line.
        if (!term.note.empty()) line += " (" + term.note + ")";
        terms.push_back(line);
    }
    return terms;
}

using GlossaryFileTest = parlex::test::TempFolderTest;

TEST_F(GlossaryFileTest, TbxOfBothVersions) {
    const std::string tbx2 = Write("terms.tbx", R"(<?xml version="1.0" encoding="UTF-8"?>
<martif type="TBX" xml:lang="en-US"><text><body>
  <termEntry id="1"><descrip type="definition">a document on disk</descrip>
    <langSet xml:lang="en"><tig><term>file</term></tig></langSet>
    <langSet xml:lang="de"><tig><term>Datei</term></tig><ntig><termGrp><term>Akte</term></termGrp></ntig></langSet>
  </termEntry>
  <termEntry id="2"><langSet xml:lang="de"><tig><term>Ordner</term></tig></langSet>
    <langSet xml:lang="en"><tig><term>folder</term></tig></langSet></termEntry>
</body></text></martif>)");
    const std::string tbx3 = Write("three.TBX", R"(<?xml version="1.0"?>
<tbx xmlns="urn:iso:std:iso:30042:ed-2" type="TBX-Basic"><text><body>
  <conceptEntry id="c1"><langSec xml:lang="fr"><termSec><term>imprimer</term></termSec></langSec>
    <langSec xml:lang="ru"><termSec><term>печать</term></termSec></langSec></conceptEntry>
</body></text></tbx>)");
    Glossary two, three;
    ASSERT_TRUE(ReadGlossaryFile(tbx2, two).ok());
    // Entry 2 lists German first and still gives "folder -> Ordner", because the root's en-US
    // matches its en section. Akte is found although it lies deeper, in ntig and termGrp.
    EXPECT_EQ(TermsOf(two), (std::vector<std::string>{"file -> Datei Akte (a document on disk)", "folder -> Ordner"}));
    ASSERT_TRUE(ReadGlossaryFile(tbx3, three).ok());
    // This root names no language, and the French section, which comes first, supplies the source
    // term.
    EXPECT_EQ(TermsOf(three), (std::vector<std::string>{"imprimer -> печать"}));
}

TEST_F(GlossaryFileTest, Failures) {
    struct Case {
        std::string name, bytes, message;
    };
    const std::vector<Case> cases{
        {"terms.txt", "file,Datei\n", "the glossary " + dir_ + "/terms.txt must end in .csv or .tbx"},
        {"broken.tbx", "<martif><text>", dir_ + "/broken.tbx: not well-formed XML: Start-end tags mismatch"},
        {"short.csv", "file\n", dir_ + "/short.csv: line 1: a record needs a source term and its translation"},
    };
    for (const Case& c : cases) {
        Glossary glossary;
        const IoResult read = ReadGlossaryFile(Write(c.name, c.bytes), glossary);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.message(), c.message);
    }
    // none.csv is never written. Its extension is accepted, so the failure comes from the missing
    // file; the message is not compared.
    Glossary glossary;
    EXPECT_FALSE(ReadGlossaryFile(dir_ + "/none.csv", glossary).ok());
}

}  // namespace
}  // namespace parlex::exchange
