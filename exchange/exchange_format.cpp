/*
 * Tells the format from a path by cutting off the directories and trying the suffixes of a small
 * table against the file name.
 */
#include "exchange_format.h"

#include <array>

namespace parlex::exchange {
namespace {

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[i];
        // Only the text is lowered, so a suffix holding a capital letter would never match.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

struct Extension {
    std::string_view suffix;  // lower case
    ExchangeFormat format;
};

constexpr std::array<Extension, 4> kExtensions{{
    {".po", ExchangeFormat::Po},
    {".pot", ExchangeFormat::Po},
    {".xlf", ExchangeFormat::Xliff},
    {".xliff", ExchangeFormat::Xliff},
}};

}  // namespace

std::optional<ExchangeFormat> FormatForPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The name must be longer than the suffix: "a.PO" gives Po, a bare ".po" nothing. No suffix
    // ends in another, so their order is free.
    for (const Extension& extension : kExtensions)
        if (name.size() > extension.suffix.size() && EndsWithIgnoringAsciiCase(name, extension.suffix))
            return extension.format;
    return std::nullopt;
}

}  // namespace parlex::exchange
