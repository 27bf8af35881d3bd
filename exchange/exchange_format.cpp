/*
 * Looks formats up in one constant table, by value or by path, and words that table's extensions
 * for messages. The lookups scan kFormats in entry order and the two texts are built from the same
 * rows, so an added entry reaches all of them. The spans and references handed out point at
 * constants that live as long as the program.
 */
#include "exchange_format.h"

#include <array>
#include <vector>

#include "unit_reader.h"
#include "unit_writer.h"

namespace parlex::exchange {
namespace {

// Only `text` is folded, so `suffix` must already be lower case: ".PO" in the table would match no
// name.
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

constexpr std::array<std::string_view, 2> kPoExtensions{".po", ".pot"};
constexpr std::array<std::string_view, 2> kXliffExtensions{".xlf", ".xliff"};

constexpr std::array<ExchangeFormatEntry, 2> kFormats{{
    {ExchangeFormat::Po, kPoExtensions, "gettext PO", MakePoReader, MakePoWriter},
    {ExchangeFormat::Xliff, kXliffExtensions, "XLIFF 1.2", MakeXliffReader, MakeXliffWriter},
}};

// `words` joined by ", " and, before the last, `lastJoint`.
template <typename Words>
std::string Listed(const Words& words, std::string_view lastJoint) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The joint goes before a word, so one word stands alone and two get just `lastJoint`, as
        // in "a or b".
        if (i > 0) text += i + 1 == words.size() ? lastJoint : std::string_view(", ");
        text += words[i];
    }
    return text;
}

}  // namespace

std::span<const ExchangeFormatEntry> ExchangeFormats() { return kFormats; }

const ExchangeFormatEntry& EntryOf(ExchangeFormat format) {
    for (const ExchangeFormatEntry& entry : kFormats)
        if (entry.format == format) return entry;
    return kFormats.front();  // every format has an entry
}

std::optional<ExchangeFormat> FormatForPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The name must be longer than the extension: "x.po" (4 > 3) gives Po, a bare ".po" gives
    // nothing.
    for (const ExchangeFormatEntry& entry : kFormats)
        for (const std::string_view extension : entry.extensions)
            if (name.size() > extension.size() && EndsWithIgnoringAsciiCase(name, extension)) return entry.format;
    return std::nullopt;
}

std::string ExtensionsInWords() {
    std::vector<std::string_view> extensions;
    for (const ExchangeFormatEntry& entry : kFormats)
        extensions.insert(extensions.end(), entry.extensions.begin(), entry.extensions.end());
    return Listed(extensions, " or ");
}

std::string ExtensionsByFormat() {
    std::vector<std::string> formats;
    for (const ExchangeFormatEntry& entry : kFormats)
        formats.push_back(Listed(entry.extensions, " or ") + " (" + std::string(entry.label) + ")");
    return Listed(formats, " or ");
}

}  // namespace parlex::exchange
