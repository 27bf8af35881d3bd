#pragma once
// What the differential targets compare of two reads: each unit's key, translation and fuzzy
// flag, in order.

#include <string_view>
#include <tuple>
#include <vector>

#include "translation_units.h"

namespace parlex::fuzz {

using Units = std::vector<std::tuple<std::string_view, std::string_view, bool>>;

inline Units Plain(const exchange::TranslationUnits& units) {
    Units plain;
    for (const exchange::TranslationUnit& unit : units.units()) plain.emplace_back(unit.key, unit.translation, unit.fuzzy);
    return plain;
}

}  // namespace parlex::fuzz
