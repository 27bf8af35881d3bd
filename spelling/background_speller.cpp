/*
 * Spells one batch of copied rows at a time in the background and hands back the numbers of the
 * rows with misspelt words. Start moves the rows into a task, Spell shares them among the workers,
 * and TakeIfDone collects the result. pending_ tells whether a batch is under way, and checkers_
 * stays between batches so that a loaded dictionary serves the next one too.
 */
#include "background_speller.h"

#include <algorithm>
#include <chrono>

#include "line_pieces.h"
#include "parallel.h"
#include "spell_checker.h"

namespace parlex::spelling {
namespace {

// Each worker holds a dictionary of its own, tens of megabytes for some languages: a few
// workers keep the window's memory in bounds while a load's rows are spelt.
constexpr std::size_t kMostWorkers = 4;
constexpr std::size_t kLeastBytesPerWorker = 64 << 10;

}  // namespace

BackgroundSpeller::BackgroundSpeller(Dictionary dictionary, std::shared_ptr<const CodePageCharacters> sourceCharacters,
                                     std::shared_ptr<const CodePageCharacters> destinationCharacters,
                                     AcceptedWords accepted)
    : dictionary_(std::move(dictionary)),
      sourceCharacters_(std::move(sourceCharacters)),
      destinationCharacters_(std::move(destinationCharacters)),
      accepted_(std::move(accepted)),
      checkers_(kMostWorkers) {}

BackgroundSpeller::~BackgroundSpeller() {
    // The task uses this object's members through the captured pointer, so they must outlive it.
    if (pending_.valid()) pending_.wait();
}

void BackgroundSpeller::Start(std::vector<CopiedRow> rows) {
    pending_ = InBackground([this, rows = std::move(rows)] { return Spell(rows); });
}

std::optional<std::vector<int>> BackgroundSpeller::TakeIfDone(bool wait) {
    if (!pending_.valid()) return std::nullopt;
    if (!wait && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    // get() leaves the future invalid, which is what makes Busy() false and lets Start be called
    // again.
    return pending_.get();
}

std::vector<int> BackgroundSpeller::Spell(const std::vector<CopiedRow>& rows) {
    std::size_t bytes = 0;
    for (const CopiedRow& row : rows) bytes += row.translation.size();
    const std::size_t workers = std::min(kMostWorkers, WorkerCount(bytes, kLeastBytesPerWorker));
    std::vector<std::vector<int>> found(workers);
    ParallelFor(workers, [&](std::size_t worker) {
        if (!checkers_[worker]) checkers_[worker] = SpellChecker::Open(dictionary_);
        // A dictionary that cannot be opened leaves the slot null: this worker's rows are not
        // reported, and the next batch tries again.
        if (!checkers_[worker]) return;
        DecodedText translation, source;
        const std::size_t first = ShareBegin(rows.size(), worker, workers);
        const std::size_t end = ShareBegin(rows.size(), worker + 1, workers);
        for (std::size_t i = first; i < end; ++i) {
            destinationCharacters_->Decode(rows[i].translation, translation);
            sourceCharacters_->Decode(rows[i].source, source);
            if (!MisspeltWords(translation.characters, source.characters, *checkers_[worker], accepted_).empty())
                found[worker].push_back(rows[i].row);
        }
    });
    std::vector<int> misspelt;
    // Joined in worker order, not in the order of finishing, so that the rows stay as given.
    for (const std::vector<int>& part : found) misspelt.insert(misspelt.end(), part.begin(), part.end());
    return misspelt;
}

}  // namespace parlex::spelling
