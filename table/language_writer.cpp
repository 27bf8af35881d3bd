#include "language_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "ascii_case.h"
#include "key_index.h"
#include "language_file.h"
#include "line_pieces.h"
#include "parallel.h"
#include "platform.h"
#include "replace_file.h"

namespace parlex {

namespace {

// ---------------------------------------------------------------------------------------
// What is written: one entry per distinct key, at the first row's place, with the last
// row's text.

struct EntryPlan {
    std::vector<std::uint32_t> firstRows;  // row of each distinct key's first occurrence
    std::vector<std::uint32_t> lastRows;   // row of its last occurrence, same order
    bool empty() const { return firstRows.empty(); }
};

std::string_view PlannedKey(const TranslationTable& table, const EntryPlan& plan, std::uint32_t position) {
    return table.Cell(KeyColumn, static_cast<int>(plan.firstRows[position - 1]));
}

// The index of a plan's keys: each distinct key to its position in firstRows plus one
// (PlannedKey gives the key of a position).
struct PlannedKeys {
    const detail::KeyIndex* index = nullptr;  // the table's kept index, or `own`
    detail::KeyIndex own{0};
};

// `keys` (when given) receives the index the plan was made with. A table whose kept index says
// its keys are distinct (the merge leaves one) has a plan of one entry per row, and that index
// serves for the positions, which are the rows, and no second index is built (parlex-bench's
// write figure).
EntryPlan PlanEntries(const TranslationTable& table, PlannedKeys* keys = nullptr) {
    EntryPlan plan;
    if (table.KeptKeysDistinct()) {
        plan.firstRows.resize(static_cast<std::size_t>(table.RowCount() - 1));
        std::iota(plan.firstRows.begin(), plan.firstRows.end(), 1u);
        plan.lastRows = plan.firstRows;
        if (keys) keys->index = table.KeptKeyIndex();
        return plan;
    }
    const int last = std::min(table.RowCount(), table.StoredRowCount());
    std::size_t keyed = 0;
    for (int row = 1; row < last; ++row)
        if (!table.Cell(KeyColumn, row).empty()) ++keyed;
    if (keyed == 0) return plan;
    plan.firstRows.reserve(keyed);
    plan.lastRows.reserve(keyed);
    detail::KeyIndex index(keyed);
    auto keyOf = [&](std::uint32_t position) { return PlannedKey(table, plan, position); };
    // In batches whose index slots are prefetched first, so that the cache misses overlap.
    constexpr int kBatch = 16;
    std::uint64_t hashes[kBatch];
    for (int start = 1; start < last; start += kBatch) {
        const int count = std::min(kBatch, last - start);
        for (int i = 0; i < count; ++i) {
            hashes[i] = detail::HashBytes(table.Cell(KeyColumn, start + i));
            index.Prefetch(hashes[i]);
        }
        for (int i = 0; i < count; ++i) {
            const int row = start + i;
            const std::string_view key = table.Cell(KeyColumn, row);
            if (key.empty()) continue;
            bool found = false;
            std::uint32_t& position = index.Insert(key, hashes[i], keyOf, &found);
            if (found) {
                plan.lastRows[position - 1] = static_cast<std::uint32_t>(row);
            } else {
                plan.firstRows.push_back(static_cast<std::uint32_t>(row));
                plan.lastRows.push_back(static_cast<std::uint32_t>(row));
                position = static_cast<std::uint32_t>(plan.firstRows.size());
            }
        }
    }
    if (keys) {
        keys->own = std::move(index);
        keys->index = &keys->own;
    }
    return plan;
}

// Why an entry line of this key or text would damage the file's structure; nothing when it
// can be written.
std::optional<std::string> WhyKeyUnwritable(std::string_view key) {
    if (key.find('\n') != std::string_view::npos) return std::string("a key holds a line break");
    // A key whose line would read as a section header would end the section on the next
    // write and leave the entries after it outside, for good.
    const std::string_view visible = VisibleLineBytes(key);
    if (!visible.empty() && visible.front() == '[') return std::string("a key begins with \"[\"");
    return std::nullopt;
}

// The key is named so that the translator can find the text among thousands.
std::optional<std::string> WhyTextUnwritable(std::string_view key, std::string_view text) {
    if (text.find('\n') != std::string_view::npos)
        return "the text of \"" + std::string(key) + "\" holds a line break";
    return std::nullopt;
}

struct Unwritable {
    int row;
    std::string reason;
};

// The first unwritable key or text among the planned entries [begin, end).
std::optional<Unwritable> FindUnwritableIn(const TranslationTable& table, int column, const EntryPlan& plan,
                                           std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const int first = static_cast<int>(plan.firstRows[i]);
        const int last = static_cast<int>(plan.lastRows[i]);
        if (auto reason = WhyKeyUnwritable(table.Cell(KeyColumn, first))) return Unwritable{first, std::move(*reason)};
        if (auto reason = WhyTextUnwritable(table.Cell(KeyColumn, first), table.Cell(column, last)))
            return Unwritable{last, std::move(*reason)};
    }
    return std::nullopt;
}

// The first unwritable entry in plan order. A large table is searched in consecutive ranges at
// once (the cells' scattered bytes make it a walk of cache misses: 22 ms of a million-entry
// sync on one thread), and the earliest range's find wins.
std::optional<Unwritable> FindUnwritable(const TranslationTable& table, int column, const EntryPlan& plan) {
    const std::size_t count = plan.firstRows.size();
    const std::size_t pieces = WorkerCount(table.MemoryFootprint());
    if (pieces == 1) return FindUnwritableIn(table, column, plan, 0, count);
    std::vector<std::optional<Unwritable>> found(pieces);
    ParallelFor(pieces, [&](std::size_t piece) {
        found[piece] = FindUnwritableIn(table, column, plan, detail::ShareBegin(count, piece, pieces),
                                        detail::ShareBegin(count, piece + 1, pieces));
    });
    for (std::optional<Unwritable>& first : found)
        if (first) return std::move(first);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// The one pass over the existing bytes.

std::string_view LineEndOf(std::string_view existing) {
    const std::size_t lf = existing.find('\n');
    if (lf != std::string_view::npos && (lf == 0 || existing[lf - 1] != '\r')) return "\n";
    return "\r\n";
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind { Blank, Header, Other };

struct LineClass {
    LineKind kind = LineKind::Other;
    bool written = false;  // a header of the section "Quillon"
    bool marked = false;   // a header behind the byte-order mark that begins the file
};

// `content` is a line without its line feed.
LineClass ClassifyLine(std::string_view content, bool firstLine) {
    // The reader keeps a UTF-8 byte-order mark as part of the first line, so a header behind
    // it is a header here only when the reader sees no entry in that line either (no '=').
    if (firstLine && content.starts_with(kByteOrderMark) && !ParseLanguageLine(content)) {
        LineClass behind = ClassifyLine(content.substr(kByteOrderMark.size()), false);
        if (behind.kind == LineKind::Header) {
            behind.marked = true;
            return behind;
        }
    }
    content = VisibleLineBytes(content);
    if (content.empty()) return {LineKind::Blank};
    if (content.front() != '[') return {LineKind::Other};
    std::string_view name = content.substr(1);
    name = name.substr(0, name.find(']'));  // no ']': the rest of the line is the name
    return {LineKind::Header, EqualsIgnoringAsciiCase(TrimLanguageBytes(name), kWrittenSection)};
}

struct Line {
    std::string_view content;  // without its line feed
    std::size_t begin, end;    // its bytes in the file, line feed included
    LineClass kind;
};

// Calls `onLine(const Line&)` for each line of `existing`, split at LF as the reader splits.
template <class OnLine>
void ForEachLine(std::string_view existing, OnLine&& onLine) {
    std::size_t pos = 0;
    while (pos < existing.size()) {
        const std::size_t lf = existing.find('\n', pos);
        const std::size_t contentEnd = lf == std::string_view::npos ? existing.size() : lf;
        const std::size_t lineEnd = lf == std::string_view::npos ? existing.size() : lf + 1;
        const std::string_view content = existing.substr(pos, contentEnd - pos);
        onLine(Line{content, pos, lineEnd, ClassifyLine(content, pos == 0)});
        pos = lineEnd;
    }
}

// Entries laid out by one worker at a time: some 800 KB of lines, two for each worker
// waiting to be written; a worker for each kLeastSectionBytes of the table keeps those near a
// tenth of it.
constexpr std::size_t kEntriesPerBatch = 16384;
constexpr std::size_t kLeastSectionBytes = 24 << 20;

// The entry lines of planned entries [begin, end), appended to `out`.
template <class Sink>
void AppendEntries(const TranslationTable& table, int column, const EntryPlan& plan, std::size_t begin,
                   std::size_t end, std::string_view eol, Sink& out) {
    for (std::size_t i = begin; i < end; ++i) {
        out.Append(table.Cell(KeyColumn, static_cast<int>(plan.firstRows[i])));
        out.Append("=");
        out.Append(table.Cell(column, static_cast<int>(plan.lastRows[i])));
        out.Append(eol);
    }
}

// Appends to a string: the rendering of RenderLanguageFile, the batches laid out on other threads.
struct StringSink {
    std::string text;
    void Append(std::string_view bytes) { text.append(bytes); }
};

template <class Sink>
void Render(std::string_view existing, const TranslationTable& table, int column, const EntryPlan& plan,
            Sink& out) {
    const std::string_view eol = LineEndOf(existing);
    auto writeSection = [&] {
        if (plan.empty()) return;
        out.Append("[");
        out.Append(kWrittenSection);
        out.Append("]");
        out.Append(eol);
        // A large table's lines are laid out in batches by further workers while this thread
        // writes the batches before (parlex-bench's sync figure).
        const std::size_t entries = plan.firstRows.size();
        const std::size_t workers = WorkerCount(table.MemoryFootprint(), kLeastSectionBytes);
        if (workers == 1 || (entries < 2 * kEntriesPerBatch && !WorkerCountChosen()))
            return AppendEntries(table, column, plan, 0, entries, eol, out);
        std::vector<StringSink> slots(2 * workers);
        ProduceAndTakeInOrder(
            (entries + kEntriesPerBatch - 1) / kEntriesPerBatch, workers,
            [&](std::size_t batch, std::size_t slot) {
                slots[slot].text.clear();
                const std::size_t begin = batch * kEntriesPerBatch;
                AppendEntries(table, column, plan, begin, std::min(entries, begin + kEntriesPerBatch), eol, slots[slot]);
            },
            [&](std::size_t, std::size_t slot) { out.Append(slots[slot].text); });
    };

    constexpr std::size_t npos = std::string_view::npos;
    bool placed = false;        // the section has had its place (written, or dropped when empty)
    bool inSection = false;     // inside a section "Quillon" of the existing file
    bool inFirst = false;       // ... the first one, where the entries were written
    std::size_t blankRun = npos;  // start of the blank lines at the current end of that section
    // Blank lines that end the rewritten section stay, so a blank line in front of the next
    // section is kept. Only where the entries stand: elsewhere they would be new lines
    // outside the section.
    auto keepTrailingBlanks = [&](std::size_t upTo) {
        if (inSection && inFirst && !plan.empty() && blankRun != npos)
            out.Append(existing.substr(blankRun, upTo - blankRun));
        blankRun = npos;
    };

    ForEachLine(existing, [&](const Line& line) {
        const std::string_view whole = existing.substr(line.begin, line.end - line.begin);
        if (line.kind.kind == LineKind::Header) {
            keepTrailingBlanks(line.begin);
            if (line.kind.written) {
                inFirst = !placed;
                if (!placed) {
                    // The mark stays at the start of the file, also when no section follows it.
                    if (line.kind.marked) out.Append(kByteOrderMark);
                    writeSection();
                    placed = true;
                }
                inSection = true;
            } else {
                inSection = false;
                out.Append(whole);
            }
        } else if (inSection) {
            if (line.kind.kind == LineKind::Blank) {
                if (blankRun == npos) blankRun = line.begin;
            } else {
                blankRun = npos;
            }
        } else {
            out.Append(whole);
        }
    });
    keepTrailingBlanks(existing.size());
    if (!placed && !plan.empty()) {
        if (!existing.empty() && existing.back() != '\n') out.Append(eol);
        writeSection();
    }
}

std::string WriteHeading(const std::string& path) { return "nach " + path + " kann nicht geschrieben werden"; }

}  // namespace

std::string RenderLanguageFile(std::string_view existing, const TranslationTable& table, int column) {
    const EntryPlan plan = PlanEntries(table);
    StringSink sink;
    std::size_t section = plan.empty() ? 0 : kWrittenSection.size() + 4;
    for (std::size_t i = 0; i < plan.firstRows.size(); ++i)
        section += table.Cell(KeyColumn, static_cast<int>(plan.firstRows[i])).size() +
                   table.Cell(column, static_cast<int>(plan.lastRows[i])).size() + 3;
    sink.text.reserve(existing.size() + section + 2);  // an upper bound: no regrowing
    Render(existing, table, column, plan, sink);
    return std::move(sink.text);
}

std::optional<int> FindUnwritableRow(const TranslationTable& table, int column) {
    const EntryPlan plan = PlanEntries(table);
    if (auto found = FindUnwritable(table, column, plan)) return found->row;
    return std::nullopt;
}

std::size_t CountDroppedTranslations(std::string_view existing, const TranslationTable& table) {
    PlannedKeys keys;
    const EntryPlan plan = PlanEntries(table, &keys);
    auto plannedKey = [&](std::uint32_t position) { return PlannedKey(table, plan, position); };
    // Files mostly list their keys in the table's order: a key at one of the next few
    // positions after the last one found needs no lookup, whose cache misses cost more.
    constexpr std::uint32_t kLookAhead = 8;
    const std::uint32_t end = static_cast<std::uint32_t>(plan.firstRows.size()) + 1;
    std::uint32_t expected = 1;
    auto planned = [&](std::string_view key) {
        for (std::uint32_t position = expected; position < std::min(end, expected + kLookAhead); ++position) {
            if (plannedKey(position) == key) {
                expected = position + 1;
                return true;
            }
        }
        const std::uint32_t position = keys.index ? keys.index->Find(key, detail::HashBytes(key), plannedKey) : 0;
        if (position != 0) expected = position + 1;
        return position != 0;
    };
    std::vector<std::string_view> dropped;  // a key once per entry
    bool inSection = false;
    ForEachLine(existing, [&](const Line& line) {
        if (line.kind.kind == LineKind::Header) {
            inSection = line.kind.written;
            return;
        }
        if (!inSection) return;
        const std::optional<LanguageEntry> entry = ParseLanguageLine(line.content);
        if (entry && !entry->text.empty() && !planned(entry->key)) dropped.push_back(entry->key);
    });

    detail::KeyIndex seen(dropped.size());
    auto droppedKey = [&](std::uint32_t position) { return dropped[position - 1]; };
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        bool found = false;
        std::uint32_t& position = seen.Insert(dropped[i], detail::HashBytes(dropped[i]), droppedKey, &found);
        if (!found) {
            position = static_cast<std::uint32_t>(i + 1);
            ++distinct;
        }
    }
    return distinct;
}

IoResult WriteLanguageFile(const TranslationTable& table, int column, const std::string& path,
                           FileIdentity* written) {
    FileRead existing = ReadSaveTarget(path);
    if (!existing.result.ok())
        return IoResult::Failure(WriteHeading(path), existing.result.code(), existing.result.reason());
    return WriteLanguageFile(table, column, path, existing, written);
}

IoResult WriteLanguageFile(const TranslationTable& table, int column, const std::string& path,
                           const FileRead& existing, FileIdentity* written) {
    const std::string heading = WriteHeading(path);
    if (column != SourceColumn && column != DestinationColumn)
        return IoResult::Failure(heading, 0, "column " + std::to_string(column) + " is not a text column");
    if (path.empty()) return IoResult::Failure(heading, ENOENT, detail::SystemReason(ENOENT));
    if (!existing.result.ok()) return IoResult::Failure(heading, existing.result.code(), existing.result.reason());

    const EntryPlan plan = PlanEntries(table);
    if (auto bad = FindUnwritable(table, column, plan)) return IoResult::Failure(heading, 0, std::move(bad->reason));

    // The replacement itself as the sink, not ReplaceFile's SaveSink: its Append is then inlined.
    FileReplacement replacement;
    if (IoResult begun = replacement.Begin(path, &existing.identity, heading); !begun.ok()) return begun;
    Render(existing.bytes, table, column, plan, replacement);
    ReplaceOutcome replaced = replacement.Commit();
    if (!replaced.result.ok()) return std::move(replaced.result);
    if (written) *written = replaced.written;
    return {};
}

}  // namespace parlex
