/*
 * Converts a word in two steps, from the source page to UTF-16 and from there to the target page.
 * The constructor turns both encoding names into code page numbers, ok() tells whether both were
 * found, and Convert relies on them without asking again. Each step calls its Windows function
 * twice, first to measure and then to fill a buffer of that size.
 */
#include <windows.h>

#include <algorithm>
#include <cctype>

#include "word_conversion.h"

namespace parlex::spelling {
namespace {

struct NamedPage {
    std::string_view name;  // upper case, without '-' and '_'
    unsigned page;
};
// The encodings Hunspell's dictionaries are written in that Windows has a code page for.
constexpr NamedPage kPages[] = {
    {"UTF8", CP_UTF8},       {"ISO88591", 28591},  {"ISO88592", 28592},  {"ISO88593", 28593},
    {"ISO88594", 28594},     {"ISO88595", 28595},  {"ISO88596", 28596},  {"ISO88597", 28597},
    {"ISO88598", 28598},     {"ISO88599", 28599},  {"ISO885913", 28603}, {"ISO885915", 28605},
    {"KOI8R", 20866},        {"KOI8U", 21866},     {"TIS620", 874},      {"CP874", 874},
    {"CP1250", 1250},        {"CP1251", 1251},     {"CP1252", 1252},     {"CP1253", 1253},
    {"CP1254", 1254},        {"CP1255", 1255},     {"CP1256", 1256},     {"CP1257", 1257},
    {"CP1258", 1258},
};

// Spelling variants meet in one key: "iso8859-7" and "ISO_8859-7" both become "ISO88597" and give
// 28597. An unlisted name gives 0, which ok() must catch, because Windows takes page 0 as the
// system's ANSI page.
unsigned PageOf(std::string_view name) {
    std::string key;
    for (const char c : name)
        if (c != '-' && c != '_') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto it = std::find_if(std::begin(kPages), std::end(kPages), [&](const NamedPage& p) { return p.name == key; });
    return it == std::end(kPages) ? 0 : it->page;
}

}  // namespace

// Through UTF-16: strict reads (MB_ERR_INVALID_CHARS), writes without best-fit substitutes.
struct WordConversion::State {
    unsigned to;
    unsigned from;
};

WordConversion::WordConversion(const std::string& to, const std::string& from)
    : state_(std::make_unique<State>(State{PageOf(to), PageOf(from)})) {}

WordConversion::~WordConversion() = default;

bool WordConversion::ok() const { return state_->to != 0 && state_->from != 0; }

bool WordConversion::Convert(std::string_view in, std::string& out) {
    out.clear();
    // MultiByteToWideChar fails on a length of zero, so an empty word would otherwise count as a
    // failed conversion.
    if (in.empty()) return true;
    const int inLength = static_cast<int>(in.size());
    const int wideLength = MultiByteToWideChar(state_->from, MB_ERR_INVALID_CHARS, in.data(), inLength, nullptr, 0);
    if (wideLength <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(state_->from, MB_ERR_INVALID_CHARS, in.data(), inLength, wide.data(), wideLength);
    // CP_UTF8 takes neither the flag nor the question; it writes every character.
    const bool toUtf8 = state_->to == CP_UTF8;
    const DWORD flags = toUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* askDefault = toUtf8 ? nullptr : &usedDefault;
    const int size = WideCharToMultiByte(state_->to, flags, wide.data(), wideLength, nullptr, 0, nullptr, askDefault);
    // A character the target page lacks sets usedDefault during the measuring call, so the word is
    // refused while `out` is still empty.
    if (size <= 0 || usedDefault) return false;
    out.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(state_->to, flags, wide.data(), wideLength, out.data(), size, nullptr, askDefault);
    return true;
}

}  // namespace parlex::spelling
