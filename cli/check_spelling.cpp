/*
 * Spell-checks one destination as an addition to the row checks. SetUp settles on a dictionary and
 * the accepted words, then builds one checker and one speller per worker; RowChecks returns a
 * callback that picks the speller by range index. SetUp has to succeed first, because a filled
 * speller list is what turns the checks on.
 */
#include "check_spelling.h"

#include <cstdlib>
#include <vector>

#include "dictionaries.h"
#include "parallel.h"
#include "row_speller.h"
#include "spell_checker.h"
#include "word_list.h"

namespace parlex::cli {

struct CheckSpelling::State {
    std::vector<std::unique_ptr<spelling::SpellChecker>> checkers;
    spelling::AcceptedWords accepted;
    std::vector<spelling::RowSpeller> spellers;
    bool suggest = true;
};

CheckSpelling::CheckSpelling() : state_(std::make_unique<State>()) {}
CheckSpelling::~CheckSpelling() = default;

bool CheckSpelling::On() const { return !state_->spellers.empty(); }

IoResult CheckSpelling::SetUp(const Request& request, const std::string& dest, const CheckedPair& pair,
                              std::size_t workers) {
    if (!request.spelling) return {};
    state_->suggest = !request.noSuggestions;
    const std::vector<spelling::Dictionary> installed =
        spelling::InstalledDictionaries(spelling::DictionaryFolders(std::getenv("DICPATH")));
    std::optional<std::string> name = *request.spelling;
    // An empty name leaves the choice to the destination's language, and fails if that leads to no
    // installed dictionary.
    if (name->empty()) {
        const std::optional<LanguageCode> language = spelling::LanguageOfDestination(dest, pair.destinationCharset);
        name = language ? spelling::DictionaryForLanguage(*language, installed) : std::nullopt;
        if (!name) return IoResult::Failure("cannot tell which dictionary checks " + dest + ": name one, --spelling LANG");
    }
    const spelling::Dictionary* dictionary = spelling::FindDictionary(installed, *name);
    if (!dictionary) return IoResult::Failure(spelling::MissingDictionaryMessage(*name));

    std::vector<std::string> words;
    if (IoResult read = spelling::ReadWordList(spelling::WordListPath(dest, *name), words); !read.ok()) return read;
    state_->accepted = spelling::AcceptedFrom(words);
    // Loading a dictionary takes a fraction of a second: every worker loads its own at once.
    state_->checkers.resize(workers);
    ParallelFor(workers, [&](std::size_t i) { state_->checkers[i] = spelling::SpellChecker::Open(*dictionary); });
    // A failed load leaves a null slot, which the next loop would dereference. Returning here also
    // keeps the spellers empty, so On() stays false.
    for (const std::unique_ptr<spelling::SpellChecker>& checker : state_->checkers)
        if (!checker) return IoResult::Failure("cannot read the spelling dictionary " + dictionary->affixPath);
    for (const std::unique_ptr<spelling::SpellChecker>& checker : state_->checkers)
        state_->spellers.emplace_back(*pair.sourcePage, *pair.destinationPage, *checker, state_->accepted);
    return {};
}

MoreRowChecks CheckSpelling::RowChecks(const TranslationTable& table) {
    if (!On()) return nullptr;
    // The callback holds a bare pointer to the state and a reference to the table, so both must
    // outlive it. Its range must be below the worker count given to SetUp: with 4 workers, 0 to 3.
    return [state = state_.get(), &table](std::size_t range, int row, std::vector<Finding>& findings) {
        state->spellers[range].Check(table, row, state->suggest, findings);
    };
}

}  // namespace parlex::cli
