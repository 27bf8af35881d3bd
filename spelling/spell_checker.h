#pragma once
// One Hunspell dictionary, asked about one word at a time. Holds Hunspell's state and a
// conversion into the dictionary's encoding, so one object serves one thread at a time: each
// worker opens a checker of its own (loading a dictionary takes a fraction of a second).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictionaries.h"

class Hunspell;

namespace parlex::spelling {

class SpellChecker {
public:
    // Null when the dictionary's files cannot be read or its encoding is unknown to the platform.
    static std::unique_ptr<SpellChecker> Open(const Dictionary& dictionary);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    const std::string& Name() const { return name_; }
    // Whether the dictionary knows `word` (in its case forms, compounds and affixes as the
    // dictionary allows). A word its encoding cannot hold is not known. The answers are kept
    // (up to kKeptAnswers words, then forgotten together): a translation's words repeat, and
    // Hunspell takes microseconds a word where a lookup of a kept answer takes a tenth of one.
    bool Knows(std::u32string_view word);
    // Up to `most` of Hunspell's suggestions for `word`, best first, in UTF-8.
    std::vector<std::string> Suggestions(std::u32string_view word, std::size_t most);

private:
    struct Encoding;
    SpellChecker(std::string name, std::unique_ptr<Hunspell> hunspell, std::unique_ptr<Encoding> encoding);
    // `word` in the dictionary's encoding; false when it cannot be held.
    bool Encode(std::u32string_view word, std::string& out);

    std::string name_;
    std::unique_ptr<Hunspell> hunspell_;
    std::unique_ptr<Encoding> encoding_;  // null for a UTF-8 dictionary
    // Looked up by a view of the word, without a copy of it.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view word) const { return std::hash<std::u32string_view>{}(word); }
    };
    static constexpr std::size_t kKeptAnswers = 1 << 16;
    std::unordered_map<std::u32string, bool, WordHash, std::equal_to<>> answers_;
    std::string scratch_;
};

}  // namespace parlex::spelling
