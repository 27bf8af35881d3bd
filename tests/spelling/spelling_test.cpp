/*
 * Checks spelling from single words up to findings for table rows. Text is split into words
 * without markup, escapes and placeholders, and each word is then held against the dictionary, the
 * words of the source text and the user's accepted words. Small helpers convert between UTF-8 and
 * code points, so that cases can be written as plain strings. The dictionary tests need the real
 * Hunspell dictionaries installed and share one loaded checker for each. The word list tests work
 * on files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "code_page.h"
#include "dictionaries.h"
#include "row_speller.h"
#include "spell_checker.h"
#include "spelling_words.h"
#include "temp_folder.h"
#include "text_checks.h"
#include "utf8.h"
#include "word_list.h"

namespace parlex::spelling {
namespace {

std::u32string Characters(std::string_view utf8) {
    std::u32string characters;
    // The loop has no step of its own: ReadCodePoint moves "at" past the character it reads.
    for (std::size_t at = 0; at < utf8.size();) characters += ReadCodePoint(utf8, at);
    return characters;
}

// Keeps only the words and drops their positions, which have a test of their own.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (const WordSpan& span : WordsOf(Characters(text))) words.push_back(ToUtf8(span.word));
    return words;
}

// One checker per dictionary for the whole test program: loading one takes a while.
SpellChecker& Checker(const std::string& name) {
    static std::map<std::string, std::unique_ptr<SpellChecker>> checkers;
    // operator[] makes an empty entry for a new name, and the reference lets the code below fill
    // it in place. After a failed open the entry stays empty, so the next call tries again.
    std::unique_ptr<SpellChecker>& checker = checkers[name];
    if (!checker) {
        const std::vector<Dictionary> installed = InstalledDictionaries(DictionaryFolders(nullptr));
        const Dictionary* dictionary = FindDictionary(installed, name);
        if (!dictionary) ADD_FAILURE() << "no dictionary " << name << " (scripts/dev installs it)";
        else checker = SpellChecker::Open(*dictionary);
    }
    // The function has to return a reference and has none to give, so it throws. GoogleTest
    // reports the exception as a failure of this test and goes on with the next.
    if (!checker) throw std::runtime_error("cannot open " + name);
    return *checker;
}

// Gives the words that would be reported for a translation, in order of appearance. Without the
// last argument no word counts as accepted.
std::vector<std::string> Misspelt(const std::string& dictionary, std::string_view translation, std::string_view source,
                                  const AcceptedWords& accepted = {}) {
    std::vector<std::string> words;
    for (const WordSpan& span : MisspeltWords(Characters(translation), Characters(source), Checker(dictionary), accepted))
        words.push_back(ToUtf8(span.word));
    return words;
}

TEST(SpellingWords, MarkupIsNoWord) {
    // In these texts "\\n" is a backslash and an n, and "\\\\" is two backslashes. A word tied to
    // a dot, digit, underscore, slash or @, or with capitals inside, is taken for a name or code
    // and skipped, which leaves only "and" of the line with git.exe. A single & is a mnemonic mark
    // and vanishes from its word, as in "Spei&chern".
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"Open the file", {"Open", "the", "file"}},
        {"\\nКоммит создан", {"Коммит", "создан"}},         // the n of "\n" is no part of a word
        {"Tab\\there\\r\\\\never", {"Tab", "here", "never"}},  // "\\" is a backslash, then a word
        {"%1$ld файлов, %s и %d", {"файлов"}},               // no "ld", no "s", no "d"
        {"{0} Dateien in {name}", {"Dateien", "in"}},
        {"&Datei öffnen, Spei&chern", {"Datei", "öffnen", "Speichern"}},
        {"A && B", {}},                                      // single letters are not checked
        {"Файл(&F)", {"Файл"}},
        {"don't re-read it", {"don't", "re-read", "it"}},
        {"see /usr/share/doc, user@example.org or --amend=yes", {"see", "or"}},
        {"git.exe and e.g. x64 GIT_DIR autoCRLF UTF-8", {"and"}},
        {"end-- 'quoted' - dash", {"end", "quoted", "dash"}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(Words(text), words) << text;
}

TEST(SpellingWords, SpansCoverTheWordAsWrittenWithItsMarks) {
    // Positions count code points in the raw text. "&Open" starts at 3 and is 5 long with its
    // mark, though the word has 4 letters; "Fi&le" covers 9 to 13. The escape takes 14 and 15, so
    // "now" starts at 16.
    const std::vector<WordSpan> spans = WordsOf(U"%s &Open Fi&le\\nnow");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0], (WordSpan{3, 5, U"Open"}));
    EXPECT_EQ(spans[1], (WordSpan{9, 5, U"File"}));
    EXPECT_EQ(spans[2], (WordSpan{16, 3, U"now"}));
}

TEST(SpellingWords, RealMisspellingsAndNoFalseAlarms) {
    struct Case {
        std::string dictionary;
        std::string translation;
        std::string source;
        std::vector<std::string> misspelt;
    };
    // Words that also occur in the source are not reported, which is why "git" and "push" pass in
    // the Russian text. "Коммит" is reported because the source has only "Commit", in other
    // letters. An empty source excuses nothing.
    const std::vector<Case> cases{
        {"ru_RU", "\\nНе удалось открыть файл %1$ld", "\\nCould not open %1$ld", {}},
        {"ru_RU", "&Файл {0} не найден\\t", "&File {0} not found\\t", {}},
        {"ru_RU", "Не удолось выполнить git push", "Could not run git push", {"удолось"}},  // git, push: the source's
        {"ru_RU", "Коммит создан", "Commit made", {"Коммит"}},
        {"de_DE", "Die Datei %s konnte nicht geöfnet werden", "The file %s could not be opened", {"geöfnet"}},
        {"de_DE", "&Speichern unter...\\n{0}", "Save &as...\\n{0}", {}},
        {"en_US", "Teh file %5$ld was &saved", "", {"Teh"}},
        {"en_US", "Recieve the {count} messages\\r\\n", "", {"Recieve"}},
        {"el_GR", "Το αρχείο δεν βρέθηκε", "", {}},
        {"el_GR", "Το αρχίο δεν βρέθηκε", "", {"αρχίο"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Misspelt(c.dictionary, c.translation, c.source), c.misspelt) << c.translation;
}

TEST(SpellingWords, SuggestionsForARealMisspelling) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ru_RU", "удолось"}, {"de_DE", "geöfnet"}, {"en_US", "Recieve"}, {"el_GR", "αρχίο"}};
    const std::map<std::string, std::string> expected{
        {"удолось", "удалось"}, {"geöfnet", "geöffnet"}, {"Recieve", "Receive"}, {"αρχίο", "αρχείο"}};
    for (const auto& [dictionary, word] : cases) {
        const std::vector<std::string> suggestions = Checker(dictionary).Suggestions(Characters(word), 3);
        EXPECT_LE(suggestions.size(), 3u);
        // The right word may stand anywhere among the three suggestions, as their order depends on
        // the installed dictionary.
        EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), expected.at(word)), suggestions.end()) << word;
    }
}

TEST(SpellingWords, AcceptedWordsTakeTheirCapitalForms) {
    AcceptedWords accepted;
    accepted.Add(U"коммит");
    accepted.Add(U"GitHub");
    // A word added in lower case also covers its form with a capital first letter and the one all
    // in capitals, but no other mix. A word added with capitals, such as GitHub, does not cover
    // github or Github. Inflected forms are words of their own: коммиты is not held by коммит.
    const std::vector<std::pair<std::u32string, bool>> cases{
        {U"коммит", true}, {U"Коммит", true}, {U"КОММИТ", true}, {U"кОммит", false}, {U"коммиты", false},
        {U"GitHub", true}, {U"github", false}, {U"Github", false},
    };
    for (const auto& [word, held] : cases) EXPECT_EQ(accepted.Holds(word), held) << ToUtf8(word);
    // "Коммит" passes as the capital form of an accepted word, and "и" is a single letter and
    // never checked, so only the inflected form remains.
    EXPECT_EQ(Misspelt("ru_RU", "Коммит и коммита", "", accepted), std::vector<std::string>{"коммита"});
}

class WordListTest : public test::TempFolderTest {};

TEST_F(WordListTest, AddedWordsAreSortedOnceAndRead) {
    // The list lies beside the language file but is named after the dictionary, and "git-ru" does
    // not appear in its name.
    const std::string list = WordListPath(Path("git-ru.lang"), "ru_RU");
    EXPECT_EQ(list, Path(".parlex-words-ru_RU.txt"));
    // The old content shows that ReadWordList replaces what the vector held, even when there is no
    // file to read.
    std::vector<std::string> words{"left over"};
    ASSERT_TRUE(ReadWordList(list, words).ok());  // none yet: no words, no failure
    EXPECT_TRUE(words.empty());
    // "коммит" is added twice and has to succeed both times, yet it is stored once. The words come
    // in unsorted, and AddToWordList puts each in its place.
    for (const std::string_view word : {"репозитория", "коммит", "коммита", "коммит"})
        ASSERT_TRUE(AddToWordList(list, word).ok()) << AddToWordList(list, word).message();
    ASSERT_TRUE(ReadWordList(list, words).ok());
    EXPECT_EQ(words, (std::vector<std::string>{"коммит", "коммита", "репозитория"}));
    // The list holds one word per line, so a word with a line break would read back as two, and an
    // empty one would be dropped on reading. Both are refused.
    EXPECT_FALSE(AddToWordList(list, "two\nlines").ok());
    EXPECT_FALSE(AddToWordList(list, "").ok());
    // Hand-edited lists: blanks at the ends, CR LF, empty lines and bad UTF-8 go.
    Write(".parlex-words-de_DE.txt", "  Zeile \r\n\r\n\xFF\xFE\nWort\n");
    ASSERT_TRUE(ReadWordList(Path(".parlex-words-de_DE.txt"), words).ok());
    // "Zeile" stays before "Wort": reading keeps the order of the file and does not sort.
    EXPECT_EQ(words, (std::vector<std::string>{"Zeile", "Wort"}));
}

TEST_F(WordListTest, AFolderInPlaceOfTheListIsAFailure) {
    // A missing list reads as empty, but something at its path that cannot be read as a file has
    // to be reported by reading and adding alike.
    std::filesystem::create_directory(Path(".parlex-words-ru_RU.txt"));
    std::vector<std::string> words;
    EXPECT_FALSE(ReadWordList(Path(".parlex-words-ru_RU.txt"), words).ok());
    EXPECT_FALSE(AddToWordList(Path(".parlex-words-ru_RU.txt"), "слово").ok());
}

TEST(RowSpeller, FindingsPerDistinctWordWithSuggestions) {
    TranslationTable table;
    table.SetRowCount(4);
    const std::unique_ptr<CodePage> english = MakeCodePage(0), cyrillic = MakeCodePage(204);
    // Table cells hold bytes in the code page of their column, so the Russian text has to be
    // encoded before it is stored. RowSpeller gets the same code page to decode it.
    const auto cp1251 = [&](std::string_view utf8) { return cyrillic->EncodeFromUtf8(utf8).bytes; };
    table.SetCell(KeyColumn, 1, "INTL_CHARSET");
    table.SetCell(DestinationColumn, 1, "RUSSIAN_CHARSET");
    table.SetCell(KeyColumn, 2, "a");
    table.SetCell(SourceColumn, 2, "Could not run git push");
    table.SetCell(DestinationColumn, 2, cp1251("Не удолось запустить git push, не удолось"));
    table.SetCell(KeyColumn, 3, "b");
    const AcceptedWords accepted;
    RowSpeller speller(*english, *cyrillic, Checker("ru_RU"), accepted);
    std::vector<Finding> findings;
    // The loop goes from row 0, which has no cells set, to row 4, one past the last of the four
    // rows. Neither these, nor the charset row 1, nor row 3 without a translation may give a
    // finding.
    for (int row = 0; row < 5; ++row) speller.Check(table, row, true, findings);
    // "удолось" occurs twice in row 2 but is reported once, and "git" and "push" pass because the
    // source has them.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, CheckKind::Spelling);
    EXPECT_TRUE(findings[0].detail.starts_with("удолось (")) << findings[0].detail;
    EXPECT_NE(findings[0].detail.find("удалось"), std::string::npos) << findings[0].detail;
    findings.clear();
    // With false the detail is the bare word, without the suggestions in brackets that true adds.
    speller.Check(table, 2, false, findings);
    EXPECT_EQ(findings, (std::vector<Finding>{{CheckKind::Spelling, "удолось"}}));
}

}  // namespace
}  // namespace parlex::spelling
