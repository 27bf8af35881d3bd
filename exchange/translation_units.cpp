/*
 * Picks the reader for the format, runs it and leaves no units behind when it fails.
 */
#include "translation_units.h"

#include "unit_reader.h"

namespace parlex::exchange {

IoResult ReadUnits(const std::string& path, ExchangeFormat format, const ReadSetup& setup, TranslationUnits& out,
                   std::size_t* errorLine) {
    if (errorLine) *errorLine = 0;
    out = TranslationUnits();
    IoResult read = EntryOf(format).reader(setup)->Read(path, out, errorLine);
    // The XLIFF walk, for one, may have added units before it meets a bad one.
    if (!read.ok()) out = TranslationUnits();
    return read;
}

IoResult ReadTranslationUnits(const std::string& path, ExchangeFormat format, TranslationUnits& out,
                              std::size_t* errorLine, PoReading poReading) {
    // With no besideRead callback, nothing is announced during the read.
    return ReadUnits(path, format, ReadSetup{poReading, {}}, out, errorLine);
}

}  // namespace parlex::exchange
