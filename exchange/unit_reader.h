#pragma once
// Internal to the exchange library: the format-specific half of an import. A reader gives the
// units of a file; the import matches them to the table's rows.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "io_result.h"
#include "translation_units.h"

namespace parlex::exchange {

struct ReadSetup {
    PoReading poReading = PoReading::InPieces;
    // When given, called once as soon as the caller may run other threads beside the read
    // (a reader may first fork children, which for some files only a process of one thread
    // may fork); no call means the read ended first.
    std::function<void()> besideRead;
};

class UnitReader {
public:
    virtual ~UnitReader() = default;
    // ReadTranslationUnits's contract, but `out` need not be emptied on failure.
    virtual IoResult Read(const std::string& path, TranslationUnits& out, std::size_t* errorLine) = 0;
};

// ReadTranslationUnits through the reader of `format` made with `setup`.
IoResult ReadUnits(const std::string& path, ExchangeFormat format, const ReadSetup& setup, TranslationUnits& out,
                   std::size_t* errorLine);

std::unique_ptr<UnitReader> MakePoReader(const ReadSetup& setup);
std::unique_ptr<UnitReader> MakeXliffReader(const ReadSetup& setup);

}  // namespace parlex::exchange
