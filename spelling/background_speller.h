#pragma once
// Spelling of many rows off the GUI thread, for the window's checks of a load: the rows'
// texts are copied, so that the table may change meanwhile, and spelt a batch at a time by a
// few workers through the engine's concurrency module, each with a checker of its own (opened
// by the batch that first needs it, so that loading the dictionaries waits for nobody).

#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code_page_characters.h"
#include "dictionaries.h"
#include "spelling_words.h"

namespace parlex::spelling {

class SpellChecker;

// A row's texts as its cells held them when the batch was made.
struct CopiedRow {
    int row;
    std::string translation;
    std::string source;
};

class BackgroundSpeller {
public:
    // The texts are read with `sourceCharacters` and `destinationCharacters`; the words of
    // `accepted` are taken as right (a copy, which the workers share).
    BackgroundSpeller(Dictionary dictionary, std::shared_ptr<const CodePageCharacters> sourceCharacters,
                      std::shared_ptr<const CodePageCharacters> destinationCharacters, AcceptedWords accepted);
    // Waits for the batch under way.
    ~BackgroundSpeller();
    BackgroundSpeller(const BackgroundSpeller&) = delete;
    BackgroundSpeller& operator=(const BackgroundSpeller&) = delete;

    bool Busy() const { return pending_.valid(); }
    // Starts spelling `rows`; a batch must not be under way.
    void Start(std::vector<CopiedRow> rows);
    // Once the batch under way is done (at once with `wait`): the rows of it with misspelt
    // words, ascending as given, and no batch under way any more. Nothing while it runs.
    std::optional<std::vector<int>> TakeIfDone(bool wait = false);

private:
    std::vector<int> Spell(const std::vector<CopiedRow>& rows);

    Dictionary dictionary_;
    std::shared_ptr<const CodePageCharacters> sourceCharacters_;
    std::shared_ptr<const CodePageCharacters> destinationCharacters_;
    AcceptedWords accepted_;
    // Used by the batch's workers alone, slot i by worker i.
    std::vector<std::unique_ptr<SpellChecker>> checkers_;
    std::future<std::vector<int>> pending_;
};

}  // namespace parlex::spelling
