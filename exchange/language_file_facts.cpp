#include "language_file_facts.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "ascii_case.h"
#include "language_file.h"
#include "language_writer.h"
#include "metadata.h"

namespace parlex::exchange {
namespace {

// Calls `onLine(line, isFirst)` for each line without its line feed, split at LF as the
// reader splits.
template <class OnLine>
void ForEachLine(std::string_view bytes, OnLine&& onLine) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    bool first = true;
    while (p < end) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* lineEnd = lf ? static_cast<const char*>(lf) : end;
        onLine(std::string_view(p, static_cast<std::size_t>(lineEnd - p)), first);
        first = false;
        p = lf ? lineEnd + 1 : end;
    }
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Header { None, Written, Other };

// The writer's rule for section headers (language_writer.h): what the reader sees of the
// line begins with '['; the name runs to ']' or the line's end and is compared trimmed,
// ignoring ASCII case; a first line of a UTF-8 byte-order mark and a header is a header
// unless the reader takes it for an entry. The writer keeps its own copy private; the
// exchange tests check that the two agree on every kind of header line.
Header HeaderOf(std::string_view line, bool firstLine) {
    if (firstLine && line.starts_with(kByteOrderMark) && !ParseLanguageLine(line))
        line.remove_prefix(kByteOrderMark.size());
    const std::string_view visible = VisibleLineBytes(line);
    if (visible.empty() || visible.front() != '[') return Header::None;
    std::string_view name = visible.substr(1);
    name = name.substr(0, name.find(']'));
    return EqualsIgnoringAsciiCase(TrimLanguageBytes(name), kWrittenSection) ? Header::Written : Header::Other;
}

template <class OnEntry>
void ForEachSectionEntry(std::string_view bytes, OnEntry&& onEntry) {
    bool inSection = false;
    ForEachLine(bytes, [&](std::string_view line, bool first) {
        switch (HeaderOf(line, first)) {
            case Header::Written:
                inSection = true;
                return;
            case Header::Other:
                inSection = false;
                return;
            case Header::None:
                break;
        }
        if (!inSection) return;
        if (const std::optional<LanguageEntry> entry = ParseLanguageLine(line)) onEntry(*entry);
    });
}

bool IsComment(std::string_view line) {
    const std::string_view visible = VisibleLineBytes(line);
    return !visible.empty() && visible.front() == ';';
}

}  // namespace

int CharsetOfFile(std::string_view bytes) {
    TranslationTable charsets;
    int row = 0;
    ForEachLanguageEntry(bytes, [&](const LanguageEntry& entry) {
        if (entry.key != kIntlCharsetKey) return;
        ++row;
        charsets.SetCell(KeyColumn, row, entry.key);
        charsets.SetCell(DestinationColumn, row, entry.text);
    });
    charsets.SetRowCount(row + 1);
    return IntlCharsetFor(charsets).value_or(kDefaultCharset);
}

std::vector<EntryComment> CollectEntryComments(std::string_view bytes) {
    std::vector<EntryComment> comments;
    std::string run;  // the comment lines since the last line of another kind
    bool inRun = false;
    int row = 0;
    ForEachLine(bytes, [&](std::string_view line, bool) {
        if (IsComment(line)) {
            if (inRun) run += '\n';
            run.append(TrimLanguageBytes(VisibleLineBytes(line).substr(1)));
            inRun = true;
            return;
        }
        if (ParseLanguageLine(line)) {
            ++row;
            if (inRun) comments.push_back(EntryComment{row, std::move(run)});
        }
        run.clear();
        inRun = false;
    });
    return comments;
}

void MergeSectionEntriesFrom(TranslationTable& table, std::string_view bytes) {
    // The entries as lines of their own, which read back as the same entries: a key holds no
    // '=', neither holds a line feed or a NUL, both are trimmed and a key that begins with
    // '[' or ';' is no entry.
    std::string section;
    ForEachSectionEntry(bytes, [&](const LanguageEntry& entry) {
        section.append(entry.key);
        section += '=';
        section.append(entry.text);
        section += '\n';
    });
    MergeDestinationEntriesFrom(table, std::move(section));
}

TranslationTable ReadSectionEntriesFrom(std::string bytes) {
    TranslationTable table;
    // One pass, the rows stored as they come (the store grows by doubling): a destination
    // file is nearly all section.
    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    int row = 0;
    ForEachSectionEntry(buffer, [&](const LanguageEntry& entry) {
        if (row == std::numeric_limits<int>::max() - 1) throw std::length_error("parlex: too many entries for one table");
        ++row;
        table.SetCellView(KeyColumn, row, entry.key);
        table.SetCellView(DestinationColumn, row, entry.text);
    });
    table.SetRowCount(row + 1);
    table.ReleaseUnusedBlocks();  // the buffer, when the file has no section entries
    return table;
}

}  // namespace parlex::exchange
