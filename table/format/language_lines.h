#pragma once
// The lines of a language file: how bytes split into lines and what each line is. The one
// place for these rules: the readers, the section reader and the writer all go through it,
// so they always agree on what is an entry, a comment or a section header.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace parlex {

// The section the writer rewrites; its name is compared ignoring ASCII case.
inline constexpr std::string_view kWrittenSection = "Quillon";

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct LanguageEntry {
    std::string_view key;   // trimmed, never empty, holds no '='
    std::string_view text;  // trimmed, may be empty
};

// Bytes 0x00..0x20 are trimmed from both ends; bytes 0x80..0xFF never are.
std::string_view TrimLanguageBytes(std::string_view bytes);

// What the reader sees of a line (or of a key as it would stand on one): the bytes in front
// of the first NUL, trimmed. The writer tells section headers by it as well.
inline std::string_view VisibleLineBytes(std::string_view line) {
    if (const void* nul = std::memchr(line.data(), '\0', line.size()))
        line = line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
    return TrimLanguageBytes(line);
}

// One line without its line feed (a trailing CR is trimmed away). The views point into `line`.
// Content after a NUL byte is ignored. Section headers, comments, lines without '=' and
// lines with nothing in front of the first '=' yield nothing.
std::optional<LanguageEntry> ParseLanguageLine(std::string_view line);

namespace detail {
// ParseLanguageLine of a line already cut to VisibleLineBytes.
std::optional<LanguageEntry> ParseVisibleLine(std::string_view visible);
}  // namespace detail

// One line as the splitter hands it on; the views point into the split bytes.
struct LanguageLine {
    std::string_view whole;    // with its line feed, when it has one
    std::string_view content;  // without it
    std::string_view visible;  // VisibleLineBytes(content)
    bool first = false;        // the first line of a file
};

// Calls `onLine(const LanguageLine&)` for each line of `bytes`, in order. Lines are split at
// LF only and are never length-limited; a last line without LF is a line too. `fileStart`:
// the bytes begin a file (false for a piece after the first), so their first line is `first`.
template <class OnLine>
void ForEachLanguageLine(std::string_view bytes, OnLine&& onLine, bool fileStart = true) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Lines hardly ever hold a NUL, so the next one is searched for once ahead of the lines
    // rather than in each line: each search starts past the last NUL found, linear either way.
    const char* nextNul = nullptr;  // searched for first inside the loop: never over no bytes
    bool first = fileStart;
    while (p < end) {
        if (!nextNul || nextNul < p) {
            const void* nul = std::memchr(p, '\0', static_cast<std::size_t>(end - p));
            nextNul = nul ? static_cast<const char*>(nul) : end;
        }
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* const contentEnd = lf ? static_cast<const char*>(lf) : end;
        const char* const lineEnd = lf ? contentEnd + 1 : end;
        const char* const visibleEnd = std::min(contentEnd, nextNul);
        onLine(LanguageLine{std::string_view(p, static_cast<std::size_t>(lineEnd - p)),
                            std::string_view(p, static_cast<std::size_t>(contentEnd - p)),
                            TrimLanguageBytes(std::string_view(p, static_cast<std::size_t>(visibleEnd - p))), first});
        first = false;
        p = lineEnd;
    }
}

// How many lines ForEachLanguageLine finds in `bytes`: a bound on the entries, as at most one
// stands on a line.
std::size_t CountLanguageLines(std::string_view bytes);

enum class LineKind {
    Blank,    // nothing visible
    Header,   // a section header: '[' first
    Comment,  // ';' first
    Text,     // anything else: an entry when EntryOf gives one, else a line the reader skips
};

struct LineClass {
    LineKind kind = LineKind::Text;
    bool written = false;  // a Header of the section kWrittenSection
    bool marked = false;   // a Header behind the UTF-8 byte-order mark that begins the file
};

// What a line is. A header names its section by the bytes after '[' up to ']', or up to the
// line's end without one, trimmed. The reader keeps a byte-order mark as part of the first
// line, so a header behind it counts only when the line reads as no entry (holds no '=').
// Whether a Text line is an entry is left to EntryOf, which the writer never needs.
LineClass ClassifyLanguageLine(const LanguageLine& line);

// The entry of a line: key=text with something in front of the first '=', on a Text line.
inline std::optional<LanguageEntry> EntryOf(const LanguageLine& line) { return detail::ParseVisibleLine(line.visible); }

// Calls `onEntry(const LanguageEntry&)` for each entry of `bytes`, in file order, split as
// ForEachLanguageLine splits.
template <class OnEntry>
void ForEachLanguageEntry(std::string_view bytes, OnEntry&& onEntry) {
    ForEachLanguageLine(bytes, [&](const LanguageLine& line) {
        if (auto entry = EntryOf(line)) onEntry(*entry);
    });
}

}  // namespace parlex
