#pragma once
// The translation units of a PO or XLIFF file as the import needs them, read through the
// format's own library (libgettextpo, pugixml) and held with that library's document.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange_format.h"
#include "io_result.h"

namespace parlex::exchange {

// All UTF-8; the views stay valid as long as the TranslationUnits that holds them.
struct TranslationUnit {
    std::string_view key;          // PO msgctxt; XLIFF trans-unit resname, else its id
    std::string_view translation;  // PO msgstr (the first form of a plural); XLIFF <target>'s text
    bool fuzzy = false;            // PO "fuzzy" flag; XLIFF state new, needs-translation,
                                   // needs-l10n or needs-adaptation
    std::string_view source = {};  // PO msgid; XLIFF <source>'s text. Read whole in this process
                                   // only: a PO file read in pieces leaves it empty
};

class TranslationUnits {
public:
    const std::vector<TranslationUnit>& units() const { return units_; }
    // PO messages other than the header that have no msgctxt, so no key to go under.
    std::size_t keyless() const { return keyless_; }

    // For the readers.
    void Add(const TranslationUnit& unit) { units_.push_back(unit); }
    void Reserve(std::size_t units) { units_.reserve(units); }
    // Frees the list of units, keeping the texts and the document their views point into.
    void DropUnitList() { std::vector<TranslationUnit>().swap(units_); }
    void CountKeyless() { ++keyless_; }
    // Keeps `text` as long as the units, for a text the document does not hold as it is.
    std::string_view Keep(std::string text) { return kept_.emplace_back(std::move(text)); }
    // Keeps the parsed document whose bytes the views point into.
    void Hold(std::shared_ptr<const void> document) { document_ = std::move(document); }

private:
    std::shared_ptr<const void> document_;
    std::deque<std::string> kept_;
    std::vector<TranslationUnit> units_;
    std::size_t keyless_ = 0;
};

// How a large PO file is read: in pieces by forked children (the batch tool), or whole in this
// process, which then never forks (the window: a fork of a process with a display connection,
// a GUI's threads and its large memory is neither safe nor cheap).
enum class PoReading { InPieces, OneProcess };

// Replaces `out` with the units of the file at `path` in file order; obsolete PO entries and
// the PO header are not units. A file that cannot be read fails with "cannot read PATH\n
// REASON"; a malformed one with "PATH:LINE: what is wrong" and `*errorLine` (when given)
// set to LINE (1-based; 0 where the library names no line). `out` is empty on failure.
// Not thread-safe: libgettextpo keeps its reader's state in globals.
IoResult ReadTranslationUnits(const std::string& path, ExchangeFormat format, TranslationUnits& out,
                              std::size_t* errorLine = nullptr, PoReading poReading = PoReading::InPieces);

}  // namespace parlex::exchange
