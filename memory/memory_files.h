#pragma once
// The memory's exchange with other tools: TMX 1.4b both ways, and the units of PO and XLIFF
// files (through the exchange's readers) into the memory.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io_result.h"
#include "memory_store.h"

namespace parlex::memory {

struct FileUnits {
    IoResult error;
    std::vector<MemoryUnit> units;
    std::size_t leftOut = 0;  // units without a source text or a translation, or fuzzy ones
};

// The units of the TMX file at `path`: in each <tu>, the <tuv> of the header's srclang (else
// the first) is the source, and every other <tuv> with a text gives a unit in its xml:lang.
// A <seg>'s text is all the text inside it, inline codes included. The key is the tu's
// "x-key" property, when it has one; the origin is `origin`.
FileUnits ReadTmx(const std::string& path, const std::string& origin);

// The translated, not fuzzy units of a PO or XLIFF file (the format by its extension), in
// `language`.
FileUnits ReadExchangeFile(const std::string& path, const std::string& origin, std::string_view language);

struct TmxReport {
    std::size_t units = 0;    // written
    std::size_t leftOut = 0;  // holding characters XML 1.0 cannot carry
};

// Writes every unit of `store` (of `language` alone when it is not empty) into the TMX 1.4b
// file at `path`, whole or not at all: one <tu> a unit, its key and origin as the properties
// "x-key" and "x-origin", its time as changedate, the source in `sourceLanguage`.
IoResult WriteTmx(MemoryStore& store, const std::string& path, std::string_view language,
                  std::string_view sourceLanguage, TmxReport* report = nullptr);

}  // namespace parlex::memory
