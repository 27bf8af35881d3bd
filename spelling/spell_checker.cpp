/*
 * Wraps a Hunspell dictionary so that it can be asked in UTF-32 and gives its suggestions in
 * UTF-8. Open checks the files and the encoding before it builds the object; Encode then turns a
 * word into the dictionary's bytes for both Knows and Suggestions, which share scratch_. A null
 * encoding_ stands for UTF-8 and skips the conversions.
 */
#include "spell_checker.h"

#include <hunspell.hxx>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "text_checks.h"
#include "word_conversion.h"

namespace parlex::spelling {
namespace {

// The SET line of an affix file: the encoding of the dictionary's words. Read before Hunspell
// is, so that a dictionary in an encoding the platform lacks is refused rather than misread.
std::string EncodingOfAffixes(const std::string& affixPath) {
    // The first SET line decides: "SET KOI8-R" gives "KOI8-R", and one without a value gives an
    // empty name.
    std::ifstream affixes(affixPath);
    std::string line;
    while (std::getline(affixes, line)) {
        if (!line.starts_with("SET ") && !line.starts_with("SET\t")) continue;
        const std::size_t start = line.find_first_not_of(" \t", 3);
        // The carriage return ends the name too, for files with CRLF line ends.
        const std::size_t end = line.find_first_of(" \t\r", start);
        if (start == std::string::npos) return std::string();
        std::string name = line.substr(start, end - start);
        if (name.starts_with("microsoft-")) name.erase(0, 10);  // "microsoft-cp1251" is CP1251
        return name;
    }
    return "ISO8859-1";  // Hunspell's own default
}

bool IsUtf8Name(std::string_view name) { return name == "UTF-8" || name == "utf-8" || name == "UTF8"; }

bool IsReadable(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

}  // namespace

struct SpellChecker::Encoding {
    // Each conversion names its target first and its source second.
    explicit Encoding(const std::string& name) : toDictionary(name, "UTF-8"), toUtf8("UTF-8", name) {}
    WordConversion toDictionary;
    WordConversion toUtf8;
};

SpellChecker::SpellChecker(std::string name, std::unique_ptr<Hunspell> hunspell, std::unique_ptr<Encoding> encoding)
    : name_(std::move(name)), hunspell_(std::move(hunspell)), encoding_(std::move(encoding)) {}

// Defined here, where Hunspell and Encoding are complete types, as the unique_ptr members need to
// delete them.
SpellChecker::~SpellChecker() = default;

std::unique_ptr<SpellChecker> SpellChecker::Open(const Dictionary& dictionary) {
    if (!IsReadable(dictionary.affixPath) || !IsReadable(dictionary.wordsPath)) return nullptr;
    const std::string encodingName = EncodingOfAffixes(dictionary.affixPath);
    std::unique_ptr<Encoding> encoding;
    if (!IsUtf8Name(encodingName)) {
        encoding = std::make_unique<Encoding>(encodingName);
        if (!encoding->toDictionary.ok() || !encoding->toUtf8.ok()) return nullptr;
    }
    auto hunspell = std::make_unique<Hunspell>(dictionary.affixPath.c_str(), dictionary.wordsPath.c_str());
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<SpellChecker>(new SpellChecker(dictionary.name, std::move(hunspell), std::move(encoding)));
}

bool SpellChecker::Encode(std::u32string_view word, std::string& out) {
    out = ToUtf8(word);
    if (!encoding_) return true;
    // Moved aside so that Convert does not read and write the same string.
    const std::string utf8 = std::move(out);
    return encoding_->toDictionary.Convert(utf8, out);
}

bool SpellChecker::Knows(std::u32string_view word) {
    if (const auto kept = answers_.find(word); kept != answers_.end()) return kept->second;
    // A word that cannot be encoded is stored as unknown without asking Hunspell.
    const bool known = Encode(word, scratch_) && hunspell_->spell(scratch_);
    // At 65536 answers all are dropped at once, which bounds the memory without tracking their
    // age.
    if (answers_.size() == kKeptAnswers) answers_.clear();
    answers_.emplace(word, known);
    return known;
}

std::vector<std::string> SpellChecker::Suggestions(std::u32string_view word, std::size_t most) {
    std::vector<std::string> suggestions;
    if (!Encode(word, scratch_)) return suggestions;
    for (std::string& suggestion : hunspell_->suggest(scratch_)) {
        if (suggestions.size() == most) break;
        if (!encoding_) {
            suggestions.push_back(std::move(suggestion));
            continue;
        }
        std::string utf8;
        // A suggestion that does not convert is left out and does not count towards `most`.
        if (encoding_->toUtf8.Convert(suggestion, utf8)) suggestions.push_back(std::move(utf8));
    }
    return suggestions;
}

}  // namespace parlex::spelling
