#pragma once
// Internal to the PO reader: gettext's own reader, libgettextpo, and the units taken from what
// it read. Not thread-safe: the library keeps its reader's state in globals (two threads
// reading at once corrupt its heap), and its problem handlers reach the reading under way
// through a global too.

#include <gettext-po.h>

#include <cstddef>
#include <memory>
#include <string>

#include "io_result.h"
#include "translation_units.h"

namespace parlex::exchange {

// What po_file_read made of a file: the file (owning; null when nothing was read) or the first
// problem the library told of (warnings are not problems).
struct PoLibraryRead {
    std::shared_ptr<const void> held;  // the po_file_t, freed with it
    bool malformed = false;
    std::size_t line = 0;  // of the problem, 1-based; 0 where the library names none
    std::string message;   // the library's text, its first line
    int error = 0;         // errno of a file that could not be read at all
    po_file_t file() const { return static_cast<po_file_t>(const_cast<void*>(held.get())); }
};

PoLibraryRead ReadWithPoLibrary(const char* path);

// The charset a domain's header names; UTF-8 when there is none or only the template's
// placeholder "CHARSET".
std::string HeaderCharset(const char* header);

// What a message is to CollectPoUnits: nothing (obsolete, or the header), a message without a
// msgctxt, or a unit.
enum class PoMessageRole { None, Keyless, Unit };
PoMessageRole RoleOf(po_message_t message, bool hasContext, bool emptyMsgid);

// Adds the units of every domain of `file` to `out` in file order, the texts converted from
// each domain's charset to UTF-8; views into `file` where no conversion is needed, so `out`
// must hold `file` as long as the units. Fails ("PATH: what is wrong", no line) for an unknown
// charset or a text that is not valid in it.
IoResult CollectPoUnits(po_file_t file, const std::string& path, TranslationUnits& out);

}  // namespace parlex::exchange
