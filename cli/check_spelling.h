#pragma once
// check --spelling: a destination's spelling beside the other checks, one checker per
// worker, findings "KEY<TAB>spelling<TAB>WORD (suggestion, suggestion)". A build without
// Hunspell (the Windows one) has the same class, whose SetUp fails with --spelling.

#include <cstddef>
#include <memory>
#include <string>

#include "arguments.h"
#include "checked_pair.h"
#include "io_result.h"
#include "translation_checks.h"

namespace parlex::cli {

class CheckSpelling {
public:
    CheckSpelling();
    ~CheckSpelling();
    CheckSpelling(const CheckSpelling&) = delete;
    CheckSpelling& operator=(const CheckSpelling&) = delete;

    // The dictionary --spelling names, else the one the language of `dest` (its name, else
    // the pair's destination charset) asks for, with the word list beside `dest`; one checker
    // and speller for each of `workers`. A failure when no dictionary can be told or opened,
    // or the word list cannot be read. Nothing is set up (and nothing fails) without --spelling.
    IoResult SetUp(const Request& request, const std::string& dest, const CheckedPair& pair, std::size_t workers);
    bool On() const;
    // For CheckRowsAtOnce over `table`, range i spelt by worker i; null when off.
    MoreRowChecks RowChecks(const TranslationTable& table);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace parlex::cli
