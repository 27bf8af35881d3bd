// The writer's one pass on an arbitrary existing file and an arbitrary table, checked against
// its contract.
// Input: EXISTING 0x0C TABLE. TABLE holds one row per line, key and text split at the first
// 0x1F (no 0x1F: the line is the key, the text is empty). Rows are split at line feeds, so no
// key or text holds one: WriteLanguageFile refuses those before rendering anything.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fuzz_check.h"
#include "language_file.h"
#include "language_writer.h"
#include "translation_table.h"

using namespace parlex;
using parlex::fuzz::Require;

namespace {

constexpr std::string_view kOtherColumnText = "\x7f(source column)";

struct Line {
    std::string_view bytes;    // with its line feed, when it has one
    std::string_view content;  // without
};

std::vector<Line> LinesOf(std::string_view file) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        const std::size_t lf = file.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? file.size() : lf + 1;
        lines.push_back({file.substr(pos, end - pos), file.substr(pos, (lf == std::string_view::npos ? end : lf) - pos)});
        pos = end;
    }
    return lines;
}

// What the reader makes of a line's start: the content up to a NUL, trimmed.
std::string_view Visible(std::string_view content) {
    return TrimLanguageBytes(content.substr(0, content.find('\0')));
}

bool IsBlank(const Line& line) { return Visible(line.content).empty(); }
bool IsHeader(const Line& line) {
    const std::string_view visible = Visible(line.content);
    return !visible.empty() && visible.front() == '[';
}

// A header names its section by what follows '[' up to ']' (or the line's end), trimmed;
// the name is compared ignoring ASCII letter case.
bool IsWrittenSectionHeader(const Line& line) {
    if (!IsHeader(line)) return false;
    std::string_view name = Visible(line.content).substr(1);
    name = TrimLanguageBytes(name.substr(0, name.find(']')));
    if (name.size() != kWrittenSection.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(name[i]) != lower(kWrittenSection[i])) return false;
    }
    return true;
}

struct Row {
    std::string_view key;
    std::string_view text;
};

struct Written {
    std::string_view key;
    std::string_view text;
    int firstRow;
};

// One entry per distinct non-empty key, at its first row, with its last row's text.
std::vector<Written> ExpectedEntries(const std::vector<Row>& rows) {
    std::vector<Written> written;
    std::unordered_map<std::string_view, std::size_t> at;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key.empty()) continue;
        auto [slot, added] = at.try_emplace(rows[i].key, written.size());
        if (added) written.push_back({rows[i].key, rows[i].text, static_cast<int>(i) + 1});
        else written[slot->second].text = rows[i].text;
    }
    return written;
}

// Keys reach the table only through the source reader, so only its keys must survive a
// second write unchanged: trimmed, no '=', no NUL, not a header or comment.
bool IsReaderKey(std::string_view key) {
    const std::string line = std::string(key) + "=";
    const auto entry = ParseLanguageLine(line);
    return entry && entry->key == key;
}

struct ExistingLayout {
    std::string before;          // kept lines in front of the first "Quillon" section (all, without one)
    std::string after;           // kept lines behind it
    std::string trailingBlanks;  // blank lines that end the first "Quillon" section
    bool hasSection = false;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first line with the UTF-8 byte-order mark taken off, when what stands behind the mark is
// a header and the reader sees no entry in the line; the line as it is otherwise.
Line BehindMark(const Line& line) {
    if (!line.content.starts_with(kByteOrderMark) || ParseLanguageLine(line.content)) return line;
    const Line behind{line.bytes.substr(kByteOrderMark.size()), line.content.substr(kByteOrderMark.size())};
    return IsHeader(behind) ? behind : line;
}

ExistingLayout LayoutOf(const std::vector<Line>& lines) {
    ExistingLayout layout;
    bool inSection = false;
    bool inFirst = false;
    std::size_t firstBlank = 0;  // index into `lines` where the first section's blank tail starts
    std::size_t firstEnd = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = i == 0 ? BehindMark(lines[i]) : lines[i];
        if (IsHeader(line)) {
            if (inFirst) firstEnd = i;
            inFirst = false;
            inSection = IsWrittenSectionHeader(line);
            // A "Quillon" header behind the mark: the mark stays in front of the new section.
            if (inSection && i == 0 && line.bytes.size() != lines[i].bytes.size()) layout.before.append(kByteOrderMark);
            if (inSection && !layout.hasSection) {
                layout.hasSection = true;
                inFirst = true;
                firstBlank = i + 1;
            }
            if (inSection) continue;
        } else if (inSection) {
            if (inFirst && !IsBlank(line)) firstBlank = i + 1;
            continue;
        }
        (layout.hasSection ? layout.after : layout.before).append(lines[i].bytes);
    }
    if (inFirst) firstEnd = lines.size();
    for (std::size_t i = firstBlank; layout.hasSection && i < firstEnd; ++i) layout.trailingBlanks.append(lines[i].bytes);
    return layout;
}

std::string_view LineEndOf(std::string_view existing) {
    const std::size_t lf = existing.find('\n');
    return lf != std::string_view::npos && (lf == 0 || existing[lf - 1] != '\r') ? "\n" : "\r\n";
}

void CheckRendered(std::string_view existing, std::string_view rendered, const std::vector<Written>& written) {
    const std::string_view eol = LineEndOf(existing);
    std::string section;
    if (!written.empty()) {
        section.append("[").append(kWrittenSection).append("]").append(eol);
        for (const Written& entry : written) section.append(entry.key).append("=").append(entry.text).append(eol);
    }
    const ExistingLayout layout = LayoutOf(LinesOf(existing));
    std::string expected;
    if (layout.hasSection) {
        expected = layout.before + section + (written.empty() ? "" : layout.trailingBlanks) + layout.after;
    } else {
        expected = layout.before;
        if (!written.empty() && !expected.empty() && expected.back() != '\n') expected.append(eol);
        expected += section;
    }
    Require(rendered == expected, "rendered file is not the kept lines around the rewritten section");

    // Read back, each entry line gives its key and text as the reader trims them.
    for (const Written& entry : written) {
        if (!IsReaderKey(entry.key)) continue;
        const std::string line = std::string(entry.key) + "=" + std::string(entry.text);
        const auto read = ParseLanguageLine(line);
        Require(read && read->key == entry.key, "a written key reads back differently");
        Require(read->text == TrimLanguageBytes(entry.text.substr(0, entry.text.find('\0'))),
                "a written text reads back differently");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fuzz::SplitInput parts = fuzz::SplitAtFirst(input, '\f');
    const std::string_view existing = parts.first;

    std::vector<Row> rows;
    if (parts.found)
        fuzz::ForEachPiece(parts.second, '\n', [&](std::string_view piece) {
            const fuzz::SplitInput cells = fuzz::SplitAtFirst(piece, '\x1f');
            rows.push_back({cells.first, cells.second});
        });

    TranslationTable table;
    const int rowCount = static_cast<int>(rows.size()) + 1;
    for (int row = 1; row < rowCount; ++row) {
        const Row& r = rows[static_cast<std::size_t>(row - 1)];
        table.SetCell(KeyColumn, row, r.key);
        table.SetCell(DestinationColumn, row, r.text);
        table.SetCell(SourceColumn, row, kOtherColumnText);
    }
    // A hidden row is never written.
    table.SetCell(KeyColumn, rowCount, "hidden");
    table.SetCell(DestinationColumn, rowCount, "hidden text");
    table.SetRowCount(rowCount);

    const std::vector<Written> written = ExpectedEntries(rows);
    const std::string rendered = RenderLanguageFile(existing, table, DestinationColumn);
    CheckRendered(existing, rendered, written);

    // The first entry whose line would read as a section header is the one refused.
    std::optional<int> firstHeaderLine;
    bool onlyReaderKeys = true;
    for (const Written& entry : written) {
        const std::string line = std::string(entry.key) + "=" + std::string(entry.text);
        if (!firstHeaderLine && IsHeader({line, line})) firstHeaderLine = entry.firstRow;
        onlyReaderKeys &= IsReaderKey(entry.key);
    }
    Require(FindUnwritableRow(table, DestinationColumn) == firstHeaderLine,
            "FindUnwritableRow does not name the first entry that would read as a header");

    // Saving the saved file again changes nothing: no stale entry comes back, nothing grows.
    if (onlyReaderKeys)
        Require(RenderLanguageFile(rendered, table, DestinationColumn) == rendered, "a second write changes the file");
    return 0;
}
