#include "placeholder_scan.h"

#include <cstddef>

namespace parlex {
namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool IsIdentifierCharacter(char32_t c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIn(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

std::u32string Number(int value) {
    std::u32string digits;
    for (const char ch : std::to_string(value)) digits += static_cast<char32_t>(ch);
    return digits;
}

// Reads digits at text[at...], moving `at` past them; -1 when there are none.
int ReadNumber(std::u32string_view text, std::size_t& at) {
    if (at >= text.size() || !IsDigit(text[at])) return -1;
    int value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        if (value < 100000) value = value * 10 + static_cast<int>(text[at] - '0');
        ++at;
    }
    return value;
}

// An argument number and '$' at text[at...]: the number, `at` moved past the '$'; else -1 and
// `at` as it was.
int ReadArgumentNumber(std::u32string_view text, std::size_t& at) {
    std::size_t end = at;
    const int number = ReadNumber(text, end);
    if (number <= 0 || end >= text.size() || text[end] != '$') return -1;
    at = end + 1;
    return number;
}

// A width or precision: digits, '*' or '*n$'. Appends it to `spec`; a bare '*' takes the next
// argument.
void ReadWidth(std::u32string_view text, std::size_t& at, int& nextArgument, std::u32string& spec) {
    if (at < text.size() && text[at] == '*') {
        ++at;
        std::size_t end = at;
        if (ReadArgumentNumber(text, end) < 0) ++nextArgument;
        spec.append(text.substr(at - 1, end - at + 1));
        at = end;
        return;
    }
    const std::size_t start = at;
    ReadNumber(text, at);
    spec.append(text.substr(start, at - start));
}

void ReadLength(std::u32string_view text, std::size_t& at) {
    if (at >= text.size()) return;
    const std::u32string_view rest = text.substr(at);
    for (const std::u32string_view length : {U"I64", U"I32", U"hh", U"ll"}) {
        if (rest.starts_with(length)) {
            at += length.size();
            return;
        }
    }
    if (IsIn(text[at], U"hlLqjztwI")) ++at;
}

// A printf conversion whose '%' is text[start]; its end, or npos when there is none.
std::size_t ReadConversion(std::u32string_view text, std::size_t start, int& nextArgument, std::u32string& identity) {
    std::size_t at = start + 1;
    const int numbered = ReadArgumentNumber(text, at);
    std::u32string spec;
    const std::size_t flags = at;
    while (at < text.size() && IsIn(text[at], U"-+0#'")) ++at;
    spec.append(text.substr(flags, at - flags));
    int arguments = nextArgument;
    ReadWidth(text, at, arguments, spec);
    if (at < text.size() && text[at] == '.') {
        spec += '.';
        ++at;
        ReadWidth(text, at, arguments, spec);
    }
    if (at < text.size() && text[at] == 'm') {
        // glibc's strerror(errno): no argument of its own, so its number (if any) says nothing.
        spec += 'm';
        if (numbered <= 0) nextArgument = arguments;
        identity = spec;
        return at + 1;
    }
    const std::size_t length = at;
    ReadLength(text, at);
    if (at >= text.size() || !IsIn(text[at], U"diouxXfFeEgGaAcspnSC")) return std::u32string_view::npos;
    spec.append(text.substr(length, at - length + 1));
    const int argument = numbered > 0 ? numbered : arguments;
    nextArgument = numbered > 0 ? nextArgument : arguments + 1;
    identity = Number(argument) + U"$" + spec;
    return at + 1;
}

// A numbered marker whose '%' is text[start]; its end, or npos.
std::size_t ReadMarker(std::u32string_view text, std::size_t start) {
    std::size_t at = start + 1;
    if (at >= text.size() || !IsDigit(text[at]) || text[at] == '0') return std::u32string_view::npos;
    ++at;
    if (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// A brace marker whose '{' is text[start]; its end, or npos.
std::size_t ReadBraceMarker(std::u32string_view text, std::size_t start) {
    std::size_t at = start + 1;
    const std::size_t name = at;
    while (at < text.size() && IsIdentifierCharacter(text[at])) ++at;
    if (at == name || at >= text.size()) return std::u32string_view::npos;
    if (text[at] == ':' || text[at] == ',')
        while (at < text.size() && text[at] != '{' && text[at] != '}') ++at;
    if (at >= text.size() || text[at] != '}') return std::u32string_view::npos;
    return at + 1;
}

// Calls `found(identity, start, end, printf)` for each placeholder of `text` in order, until
// it returns false.
template <class Found>
void ForEachPlaceholder(std::u32string_view text, Found&& found) {
    int nextArgument = 1;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = text[at];
        if (c != '%' && c != '{') {
            ++at;
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == c) {  // "%%" and "{{" are literals
            at += 2;
            continue;
        }
        std::size_t end = std::u32string_view::npos;
        std::u32string identity;
        bool printf = false;
        if (c == '%') {
            end = ReadConversion(text, at, nextArgument, identity);
            printf = end != std::u32string_view::npos;
            if (!printf && (end = ReadMarker(text, at)) != std::u32string_view::npos)
                identity = text.substr(at, end - at);
        } else if ((end = ReadBraceMarker(text, at)) != std::u32string_view::npos) {
            identity = text.substr(at, end - at);
        }
        if (end == std::u32string_view::npos) {
            ++at;
            continue;
        }
        if (!found(std::move(identity), at, end, printf)) return;
        at = end;
    }
}

}  // namespace

void ScanPlaceholders(std::u32string_view text, std::vector<Placeholder>& out) {
    out.clear();
    ForEachPlaceholder(text, [&](std::u32string identity, std::size_t start, std::size_t end, bool) {
        out.push_back({std::move(identity), text.substr(start, end - start)});
        return true;
    });
}

bool HoldsPrintfConversion(std::u32string_view text) {
    bool holds = false;
    ForEachPlaceholder(text, [&](const std::u32string&, std::size_t, std::size_t, bool printf) {
        holds = printf;
        return !holds;
    });
    return holds;
}

}  // namespace parlex
