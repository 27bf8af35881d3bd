// The PO reader on arbitrary bytes: it reads them or refuses them with their line, and what
// it reads is keyed by msgctxt and holds no NUL.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "translation_units.h"

using namespace parlex;
using parlex::fuzz::Require;

// libgettextpo keeps a few bytes of what its reader allocates after po_file_free (see
// tests/exchange/lsan.supp): LeakSanitizer is to report parlex's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgettextpo\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file(".po");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = file.Holding(bytes);
    exchange::TranslationUnits units;
    std::size_t line = 0;
    const IoResult read = exchange::ReadTranslationUnits(path, exchange::ExchangeFormat::Po, units, &line);
    if (!read.ok()) {
        Require(units.units().empty() && units.keyless() == 0, "a refused file gives units");
        Require(read.message().starts_with(path + (line ? ":" + std::to_string(line) + ": " : ": ")),
                "a refusal does not name the file and its line");
        return 0;
    }
    for (const exchange::TranslationUnit& unit : units.units())
        Require(unit.key.find('\0') == std::string_view::npos && unit.translation.find('\0') == std::string_view::npos,
                "a unit holds a NUL");
    return 0;
}
