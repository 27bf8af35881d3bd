// The XLIFF reader on arbitrary bytes: it reads them or refuses them with their line, and
// what it reads holds no NUL and no unit without key.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "translation_units.h"

using namespace parlex;
using parlex::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file(".xlf");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = file.Holding(bytes);
    exchange::TranslationUnits units;
    std::size_t line = 0;
    const IoResult read = exchange::ReadTranslationUnits(path, exchange::ExchangeFormat::Xliff, units, &line);
    if (!read.ok()) {
        Require(units.units().empty(), "a refused file gives units");
        Require(read.message().starts_with(path + (line ? ":" + std::to_string(line) + ": " : ": ")),
                "a refusal does not name the file and its line");
        std::size_t lines = 1;
        for (char c : bytes) lines += c == '\n';
        Require(line <= lines, "a refusal names a line beyond the file");
        return 0;
    }
    for (const exchange::TranslationUnit& unit : units.units()) {
        Require(!unit.key.empty(), "a unit without key");
        Require(unit.key.find('\0') == std::string_view::npos && unit.translation.find('\0') == std::string_view::npos,
                "a unit holds a NUL");
    }
    return 0;
}
