/*
 * Checks how a spelling dictionary is chosen for a translation file and how installed dictionaries
 * are found. The choice has two steps: a language is taken from the file name or, failing that,
 * from the charset, and is then matched against the installed names. The choice needs only names,
 * so those tests run without any dictionary on the machine. The folder tests create empty files,
 * as the search goes by file names and not by content.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dictionaries.h"
#include "temp_folder.h"

namespace parlex::spelling {
namespace {

// The two paths stay empty, because choosing a dictionary looks only at the names.
std::vector<Dictionary> Installed(std::initializer_list<const char*> names) {
    std::vector<Dictionary> installed;
    for (const char* name : names) installed.push_back({name, "", ""});
    return installed;
}

TEST(Dictionaries, GuessFromTheNameThenTheCharset) {
    // The order is a trap: de_AT stands before de_DE, en_GB before en_US, pt_BR before pt_PT and
    // ko before ko_KR. Taking the first entry of a language would give the wrong region.
    const std::vector<Dictionary> installed = Installed({"de_AT", "de_DE", "el_GR", "en_GB", "en_US", "ko", "ko_KR",
                                                         "pt_BR", "pt_PT", "ru_RU", "sv_FI", "th_TH"});
    struct Case {
        std::string path;
        int charset;
        std::optional<std::string> dictionary;
    };
    // An empty expectation means that no dictionary is chosen at all. That differs from fr_FR and
    // he_IL, which are not installed but are still returned, so that the user can be told what is
    // missing.
    const std::vector<Case> cases{
        {"/p/git-ru.lang", 204, "ru_RU"},
        {"/p/git-ru.lang", 0, "ru_RU"},           // the name comes first
        {"/p/app-de.lang", 0, "de_DE"},           // the language's usual region
        {"/p/app_de_AT.lang", 0, "de_AT"},
        {"/p/app_de_CH.lang", 0, "de_DE"},        // no de_CH: the usual one
        {"/p/app-pt-BR.lang", 0, "pt_BR"},
        {"/p/app-pt.lang", 0, "pt_PT"},
        {"/p/app-en.lang", 0, "en_US"},
        {"/p/git-el.lang", 0, "el_GR"},
        {"/p/git-ko.lang", 129, "ko_KR"},
        {"/p/app-sv.lang", 0, "sv_FI"},           // the first of the language
        {"/p/app-fr.lang", 0, "fr_FR"},           // not installed: the one it asks for
        {"/p/russian.lang", 204, "ru_RU"},        // from RUSSIAN_CHARSET
        {"/p/greek.lang", 161, "el_GR"},
        {"/p/korean.lang", 130, "ko_KR"},
        {"/p/hebrew.lang", 177, "he_IL"},
        {"/p/english.lang", 0, std::nullopt},      // Western European: many languages
        {"/p/polish.lang", 238, std::nullopt},
        {"/p/postgres-ja.lang", 128, std::nullopt},  // no spaces between words
        {"/p/git-zh_CN.lang", 134, std::nullopt},
        {"/p/thai.lang", 222, std::nullopt},         // even with th_TH installed
    };
    for (const Case& c : cases) {
        // For /p/app_de_CH.lang the name gives German with the region CH; de_CH is not installed,
        // so the second step settles on de_DE. If the first step finds no language, the second is
        // skipped.
        const std::optional<LanguageCode> language = LanguageOfDestination(c.path, c.charset);
        const std::optional<std::string> dictionary =
            language ? DictionaryForLanguage(*language, installed) : std::nullopt;
        EXPECT_EQ(dictionary, c.dictionary) << c.path << " " << c.charset;
    }
}

TEST(Dictionaries, MissingDictionaryMessageNamesDebiansPackage) {
    // The package name does not follow from the dictionary name by one rule. German, English and
    // Portuguese keep their region, in lower case and with a hyphen; Russian, Greek and Korean
    // drop it; nb_NO becomes "no".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ru_RU", "No spelling dictionary for ru_RU: install hunspell-ru"},
        {"de_DE", "No spelling dictionary for de_DE: install hunspell-de-de"},
        {"en_US", "No spelling dictionary for en_US: install hunspell-en-us"},
        {"pt_BR", "No spelling dictionary for pt_BR: install hunspell-pt-br"},
        {"el_GR", "No spelling dictionary for el_GR: install hunspell-el"},
        {"ko_KR", "No spelling dictionary for ko_KR: install hunspell-ko"},
        {"nb_NO", "No spelling dictionary for nb_NO: install hunspell-no"},
        {"ar", "No spelling dictionary for ar: install hunspell-ar"},
    };
    for (const auto& [name, message] : cases) EXPECT_EQ(MissingDictionaryMessage(name), message);
}

class DictionaryFoldersTest : public test::TempFolderTest {};

TEST_F(DictionaryFoldersTest, DicpathFirstBothFilesNeededNamesChecked) {
    std::filesystem::create_directories(Path("a"));
    std::filesystem::create_directories(Path("b"));
    // Only xx_XX is complete, and it is in both folders. yy lacks its .dic, zz lacks its .aff, and
    // "bad name" has both files but a space in its name.
    for (const char* file : {"a/xx_XX.aff", "a/xx_XX.dic", "b/xx_XX.aff", "b/xx_XX.dic", "b/yy.aff", "b/zz.dic",
                             "b/bad name.aff", "b/bad name.dic"})
        Write(file, "");
    // The empty part between the two colons is dropped and not taken for a folder.
    EXPECT_EQ(DictionaryFolders((Path("a") + "::" + Path("b")).c_str()), (std::vector<std::string>{Path("a"), Path("b")}));
    // A null pointer is what getenv gives for an unset variable, and it selects the system folder.
    // A variable that is set but empty gives no folders at all.
    EXPECT_EQ(DictionaryFolders(nullptr), std::vector<std::string>{"/usr/share/hunspell"});
    EXPECT_TRUE(DictionaryFolders("").empty());
    const std::vector<Dictionary> found = InstalledDictionaries({Path("a"), Path("b")});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "xx_XX");
    // The copy in the first folder wins, so the order of the folders decides between dictionaries
    // of the same name.
    EXPECT_EQ(found[0].affixPath, Path("a") + "/xx_XX.aff");
    for (const char* name : {"ru_RU", "de-DE", "ko"}) EXPECT_TRUE(IsDictionaryName(name)) << name;
    // The name becomes part of a file path, so slashes and dots are refused, along with blanks and
    // the empty name.
    for (const char* name : {"", "../ru_RU", "ru/RU", "ru RU", "ru.RU"}) EXPECT_FALSE(IsDictionaryName(name)) << name;
}

}  // namespace
}  // namespace parlex::spelling
