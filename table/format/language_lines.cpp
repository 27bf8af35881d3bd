#include "language_lines.h"

#include "ascii_case.h"

namespace parlex {

namespace {

inline bool IsTrimmable(char c) { return static_cast<unsigned char>(c) <= 0x20; }

LineClass Kind(LineKind kind) {
    LineClass line;
    line.kind = kind;
    return line;
}

// `visible` begins with '['.
LineClass HeaderOf(std::string_view visible) {
    std::string_view name = visible.substr(1);
    name = name.substr(0, name.find(']'));  // no ']': the rest of the line is the name
    LineClass header = Kind(LineKind::Header);
    header.written = EqualsIgnoringAsciiCase(TrimLanguageBytes(name), kWrittenSection);
    return header;
}

}  // namespace

std::string_view TrimLanguageBytes(std::string_view bytes) {
    std::size_t begin = 0;
    std::size_t end = bytes.size();
    while (begin < end && IsTrimmable(bytes[begin])) ++begin;
    while (end > begin && IsTrimmable(bytes[end - 1])) --end;
    return bytes.substr(begin, end - begin);
}

std::optional<LanguageEntry> ParseLanguageLine(std::string_view line) { return detail::ParseVisibleLine(VisibleLineBytes(line)); }

std::optional<LanguageEntry> detail::ParseVisibleLine(std::string_view line) {
    if (line.empty() || line.front() == '[' || line.front() == ';') return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // The line is trimmed, so a key of trimmable bytes only would end at the line's start.
    const std::string_view key = TrimLanguageBytes(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return LanguageEntry{key, TrimLanguageBytes(line.substr(equals + 1))};
}

std::size_t CountLanguageLines(std::string_view bytes) {
    std::size_t lines = 0;
    for (const char *p = bytes.data(), *end = p + bytes.size(); p < end; ++lines) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        p = lf ? static_cast<const char*>(lf) + 1 : end;
    }
    return lines;
}

LineClass ClassifyLanguageLine(const LanguageLine& line) {
    const std::string_view visible = line.visible;
    if (visible.empty()) return Kind(LineKind::Blank);
    if (visible.front() == '[') return HeaderOf(visible);
    if (visible.front() == ';') return Kind(LineKind::Comment);
    // The mark cannot be trimmed away, so a content that begins with it leaves it in front
    // of what is visible.
    if (line.first && line.content.starts_with(kByteOrderMark) && !detail::ParseVisibleLine(visible)) {
        const std::string_view behind = TrimLanguageBytes(visible.substr(kByteOrderMark.size()));
        if (!behind.empty() && behind.front() == '[') {
            LineClass header = HeaderOf(behind);
            header.marked = true;
            return header;
        }
    }
    return Kind(LineKind::Text);
}

}  // namespace parlex
