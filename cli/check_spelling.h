#pragma once
// check --spelling: the destination's spelling beside the other checks, one checker per
// worker, findings "KEY<TAB>spelling<TAB>WORD (suggestion, suggestion)".

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "code_page.h"
#include "io_result.h"
#include "row_speller.h"
#include "spell_checker.h"
#include "translation_checks.h"

namespace parlex::cli {

class CheckSpelling {
public:
    // The dictionary --spelling names, else the one DEST's language asks for, with the word
    // list beside DEST; one checker and speller for each of `workers`. A failure when no
    // dictionary can be told or opened, or the word list cannot be read. Nothing is set up
    // (and nothing fails) without --spelling.
    IoResult SetUp(const Request& request, int destinationCharset, const CodePage& sourcePage,
                   const CodePage& destinationPage, std::size_t workers);
    bool On() const { return !spellers_.empty(); }
    // For CheckRowsAtOnce over `table`, range i spelt by worker i; null when off.
    MoreRowChecks RowChecks(const TranslationTable& table);

private:
    std::vector<std::unique_ptr<spelling::SpellChecker>> checkers_;
    spelling::AcceptedWords accepted_;
    std::vector<spelling::RowSpeller> spellers_;
    bool suggest_ = true;
};

}  // namespace parlex::cli
