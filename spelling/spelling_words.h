#pragma once
// Which words of a translation a dictionary is asked about, and which of them it does not
// know. What is markup rather than language never counts: the placeholders, the backslash
// escapes and the accelerator marks, by the rules the translation checks read them with; and
// neither do words that stand in the entry's source text as they are (command and option
// names), nor what is plainly no word of a language (a path, an address, an option, a name
// with digits, '_' or a capital inside).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace parlex::spelling {

class SpellChecker;

struct WordSpan {
    std::size_t start;   // in characters of the text
    std::size_t length;  // accelerator marks inside the word included
    std::u32string word; // the word as checked: without its accelerator marks
    bool operator==(const WordSpan&) const = default;
};

// The words of `text`, in order. A word is a run of letters, digits and combining marks
// (IsWordCharacter) that may hold single apostrophes and hyphens between its letters and
// accelerator marks anywhere ("&File", "Fi&le"). Placeholders and escapes end a word ("\nFile"
// holds "File"). Left out: a word of one character, a word holding a digit, '_' or a capital
// after a small letter ("x64", "GIT_DIR", "autoCRLF"), and every word of a run of non-blank
// characters that holds '/', '\', '@', '=', '<', '>', '|' or a '.' between two letters, or
// begins with '-' (paths, addresses, markup, options, file names).
std::vector<WordSpan> WordsOf(std::u32string_view text);

// Words taken as right whatever the dictionary says: a project's word list and the words
// ignored for the session. A word is in the set when it is held as written, or held in small
// letters and written with a capital first letter or all in capitals ("коммит" takes "Коммит"
// and "КОММИТ").
class AcceptedWords {
public:
    void Add(std::u32string_view word) { words_.emplace(word); }
    bool Holds(std::u32string_view word) const;
    bool Empty() const { return words_.empty(); }

private:
    std::unordered_set<std::u32string> words_;
};

// The words of `translation` (WordsOf) that `checker` does not know, that do not stand among
// the words of `source` as written, and that `accepted` does not hold; in order.
std::vector<WordSpan> MisspeltWords(std::u32string_view translation, std::u32string_view source,
                                    SpellChecker& checker, const AcceptedWords& accepted);

// The distinct words of `misspelt`, in order, joined by ", " in UTF-8: "коммит, репозитория".
std::string MisspeltList(const std::vector<WordSpan>& misspelt);

}  // namespace parlex::spelling
