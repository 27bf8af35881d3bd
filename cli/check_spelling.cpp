#include "check_spelling.h"

#include <cstdlib>

#include "dictionaries.h"
#include "parallel.h"
#include "word_list.h"

namespace parlex::cli {

IoResult CheckSpelling::SetUp(const Request& request, int destinationCharset, const CodePage& sourcePage,
                              const CodePage& destinationPage, std::size_t workers) {
    if (!request.spelling) return {};
    suggest_ = !request.noSuggestions;
    const std::string& dest = request.files[1];
    const std::vector<spelling::Dictionary> installed =
        spelling::InstalledDictionaries(spelling::DictionaryFolders(std::getenv("DICPATH")));
    std::optional<std::string> name = *request.spelling;
    if (name->empty()) {
        const std::optional<LanguageCode> language = spelling::LanguageOfDestination(dest, destinationCharset);
        name = language ? spelling::DictionaryForLanguage(*language, installed) : std::nullopt;
        if (!name) return IoResult::Failure("cannot tell which dictionary checks " + dest + ": name one, --spelling LANG");
    }
    const spelling::Dictionary* dictionary = spelling::FindDictionary(installed, *name);
    if (!dictionary) return IoResult::Failure(spelling::MissingDictionaryMessage(*name));

    std::vector<std::string> words;
    if (IoResult read = spelling::ReadWordList(spelling::WordListPath(dest, *name), words); !read.ok()) return read;
    accepted_ = spelling::AcceptedFrom(words);
    // Loading a dictionary takes a fraction of a second: every worker loads its own at once.
    checkers_.resize(workers);
    ParallelFor(workers, [&](std::size_t i) { checkers_[i] = spelling::SpellChecker::Open(*dictionary); });
    for (const std::unique_ptr<spelling::SpellChecker>& checker : checkers_)
        if (!checker) return IoResult::Failure("cannot read the spelling dictionary " + dictionary->affixPath);
    for (const std::unique_ptr<spelling::SpellChecker>& checker : checkers_)
        spellers_.emplace_back(sourcePage, destinationPage, *checker, accepted_);
    return {};
}

MoreRowChecks CheckSpelling::RowChecks(const TranslationTable& table) {
    if (!On()) return nullptr;
    return [this, &table](std::size_t range, int row, std::vector<Finding>& findings) {
        spellers_[range].Check(table, row, suggest_, findings);
    };
}

}  // namespace parlex::cli
