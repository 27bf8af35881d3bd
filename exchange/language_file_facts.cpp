#include "language_file_facts.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ascii_case.h"
#include "language_file.h"
#include "language_writer.h"
#include "line_pieces.h"
#include "metadata.h"
#include "parallel.h"

namespace parlex::exchange {
namespace {

// Calls `onLine(line, isFirst)` for each line without its line feed, split at LF as the
// reader splits; `isFirst` only for the first line of a file (`fileStart`: `bytes` begin one).
template <class OnLine>
void ForEachLine(std::string_view bytes, OnLine&& onLine, bool fileStart = true) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    bool first = fileStart;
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

// The entries of the "Quillon" sections among whole lines of a file, `inSection` telling
// whether the lines before were in one; returns whether the lines after are.
template <class OnEntry>
bool ForEachSectionEntry(std::string_view bytes, OnEntry&& onEntry, bool inSection = false, bool fileStart = true) {
    ForEachLine(
        bytes,
        [&](std::string_view line, bool first) {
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
        },
        fileStart);
    return inSection;
}

// What a piece of whole lines tells of the sections, read without knowing the lines before it.
struct PieceSections {
    bool hasHeader = false;
    bool endsInSection = false;         // after its last header
    std::size_t entriesBeforeHeader = 0;  // entries before its first header (every entry, without one)
    std::size_t sectionEntriesAfter = 0;  // entries in a "Quillon" section after its first header
    std::size_t otherEntriesAfter = 0;    // entries in other sections after its first header
};

PieceSections SectionsOf(std::string_view piece, bool fileStart) {
    PieceSections sections;
    ForEachLine(
        piece,
        [&](std::string_view line, bool first) {
            if (const Header header = HeaderOf(line, first); header != Header::None) {
                sections.hasHeader = true;
                sections.endsInSection = header == Header::Written;
                return;
            }
            if (!ParseLanguageLine(line)) return;
            if (!sections.hasHeader) ++sections.entriesBeforeHeader;
            else if (sections.endsInSection) ++sections.sectionEntriesAfter;
            else ++sections.otherEntriesAfter;
        },
        fileStart);
    return sections;
}

constexpr std::size_t kMostRows = static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1;

// The pieces of whole lines of a file, each with what it tells of the sections and whether the
// lines before it end in a "Quillon" section; told at once.
struct SectionPieces {
    std::vector<std::string_view> cut;
    std::vector<PieceSections> sections;
    std::vector<std::uint8_t> startsInSection;
};

SectionPieces TellSectionPieces(std::string_view bytes, std::size_t pieces) {
    SectionPieces told{detail::CutIntoLinePieces(bytes, pieces), {}, {}};
    told.sections.resize(told.cut.size());
    ParallelFor(told.cut.size(), [&](std::size_t i) { told.sections[i] = SectionsOf(told.cut[i], i == 0); });
    bool inSection = false;
    for (const PieceSections& piece : told.sections) {
        told.startsInSection.push_back(inSection);
        if (piece.hasHeader) inSection = piece.endsInSection;
    }
    return told;
}

// ReadSectionEntriesFrom by `pieces` workers: each piece's sections are told at once, which
// gives each its first row and whether it begins in the section, then the pieces are parsed
// again at once straight into their rows.
TranslationTable ReadSectionEntriesAtOnce(std::string bytes, std::size_t pieces) {
    const SectionPieces told = TellSectionPieces(bytes, pieces);
    const std::vector<std::string_view>& cut = told.cut;
    const std::vector<std::uint8_t>& startsInSection = told.startsInSection;
    std::vector<std::size_t> firstRows(cut.size() + 1, 1);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const PieceSections& piece = told.sections[i];
        firstRows[i + 1] = firstRows[i] + (startsInSection[i] ? piece.entriesBeforeHeader : 0) + piece.sectionEntriesAfter;
    }
    const std::size_t entries = firstRows.back() - 1;
    if (entries > kMostRows) throw std::length_error("parlex: too many entries for one table");
    TranslationTable table;
    if (entries == 0) return table;
    const char* const cutFrom = bytes.data();
    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    table.PrepareFillAtOnce(static_cast<int>(entries) + 1);
    ParallelFor(cut.size(), [&](std::size_t i) {
        const std::string_view piece = buffer.substr(static_cast<std::size_t>(cut[i].data() - cutFrom), cut[i].size());
        int row = static_cast<int>(firstRows[i]);
        ForEachSectionEntry(
            piece,
            [&](const LanguageEntry& entry) {
                table.SetCellViewAtOnce(KeyColumn, row, entry.key);
                table.SetCellViewAtOnce(DestinationColumn, row, entry.text);
                ++row;
            },
            startsInSection[i] != 0, i == 0);
    });
    table.SetRowCount(static_cast<int>(entries) + 1);
    table.ReleaseUnusedBlocks();
    return table;
}

bool IsComment(std::string_view line) {
    const std::string_view visible = VisibleLineBytes(line);
    return !visible.empty() && visible.front() == ';';
}

// The comments of whole lines, their rows counted from 1 within them; `rows` becomes the
// number of entries among the lines.
std::vector<EntryComment> CommentsOfLines(std::string_view bytes, int& rows) {
    std::vector<EntryComment> comments;
    std::string run;  // the comment lines since the last line of another kind
    bool inRun = false;
    rows = 0;
    ForEachLine(bytes, [&](std::string_view line, bool) {
        if (IsComment(line)) {
            if (inRun) run += '\n';
            run.append(TrimLanguageBytes(VisibleLineBytes(line).substr(1)));
            inRun = true;
            return;
        }
        if (ParseLanguageLine(line)) {
            ++rows;
            if (inRun) comments.push_back(EntryComment{rows, std::move(run)});
        }
        run.clear();
        inRun = false;
    });
    return comments;
}

// Whether the line that ends just before `at` (a line start after the first) is a comment.
bool CommentEndsBefore(std::string_view bytes, std::size_t at) {
    const std::size_t lineFeed = at >= 2 ? bytes.rfind('\n', at - 2) : std::string_view::npos;
    const std::size_t start = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    return IsComment(bytes.substr(start, at - 1 - start));
}

}  // namespace

int CharsetOfFile(std::string_view bytes) {
    TranslationTable charsets;
    int row = 0;
    // Only a line holding the key's bytes can be its entry: those lines alone are parsed, as
    // the reader parses every line (the whole file's parse took 25 ms of an export's 81 MB).
    for (std::size_t at = bytes.find(kIntlCharsetKey); at != std::string_view::npos;) {
        const std::size_t lineFeed = bytes.rfind('\n', at);
        const std::size_t begin = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        ForEachLanguageEntry(bytes.substr(begin, end - begin), [&](const LanguageEntry& entry) {
            if (entry.key != kIntlCharsetKey) return;
            ++row;
            charsets.SetCell(KeyColumn, row, entry.key);
            charsets.SetCell(DestinationColumn, row, entry.text);
        });
        at = end == bytes.size() ? std::string_view::npos : bytes.find(kIntlCharsetKey, end);
    }
    charsets.SetRowCount(row + 1);
    return IntlCharsetFor(charsets).value_or(kDefaultCharset);
}

std::vector<EntryComment> CollectEntryComments(std::string_view bytes) {
    // Pieces of whole lines read at once, each cut moved on past comment lines so that no run
    // of comments spans two pieces (on one thread this was a visible part of a large export).
    std::vector<std::size_t> starts;
    for (const std::string_view piece : detail::CutIntoLinePieces(bytes, WorkerCount(bytes.size()))) {
        std::size_t start = static_cast<std::size_t>(piece.data() - bytes.data());
        while (start > 0 && start < bytes.size() && CommentEndsBefore(bytes, start)) {
            const std::size_t lineFeed = bytes.find('\n', start);
            start = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
        }
        if (starts.empty() || start > starts.back()) starts.push_back(start);
    }
    if (starts.empty()) return {};
    std::vector<std::vector<EntryComment>> found(starts.size());
    std::vector<int> rows(starts.size());
    ParallelFor(starts.size(), [&](std::size_t i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        found[i] = CommentsOfLines(bytes.substr(starts[i], end - starts[i]), rows[i]);
    });
    std::vector<EntryComment> comments = std::move(found[0]);
    int rowsBefore = rows[0];
    for (std::size_t i = 1; i < found.size(); ++i) {
        for (EntryComment& comment : found[i]) {
            comment.row += rowsBefore;
            comments.push_back(std::move(comment));
        }
        rowsBefore += rows[i];
    }
    return comments;
}

bool AllEntriesInSection(std::string_view bytes) {
    const SectionPieces told = TellSectionPieces(bytes, WorkerCount(bytes.size()));
    for (std::size_t i = 0; i < told.cut.size(); ++i) {
        const PieceSections& piece = told.sections[i];
        if (piece.otherEntriesAfter > 0 || (!told.startsInSection[i] && piece.entriesBeforeHeader > 0)) return false;
    }
    return true;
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
    if (const std::size_t pieces = WorkerCount(bytes.size()); pieces > 1)
        return ReadSectionEntriesAtOnce(std::move(bytes), pieces);
    TranslationTable table;
    // One pass, the rows stored as they come (the store grows by doubling): a destination
    // file is nearly all section.
    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    int row = 0;
    ForEachSectionEntry(buffer, [&](const LanguageEntry& entry) {
        if (static_cast<std::size_t>(row) == kMostRows) throw std::length_error("parlex: too many entries for one table");
        ++row;
        table.SetCellView(KeyColumn, row, entry.key);
        table.SetCellView(DestinationColumn, row, entry.text);
    });
    table.SetRowCount(row + 1);
    table.ReleaseUnusedBlocks();  // the buffer, when the file has no section entries
    return table;
}

}  // namespace parlex::exchange
