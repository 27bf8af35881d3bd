#include "language_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "language_file.h"
#include "parallel.h"
#include "platform.h"
#include "replace_file.h"
#include "rows_by_key.h"
#include "section_entries.h"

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

// An entry for each key's first row, with the text of its last. A table whose kept index says
// its keys are distinct (the merge leaves one) has a plan of one entry per row, for which no
// index is built (RowsByKey::Kept; parlex-bench's write figure).
EntryPlan PlanEntries(const detail::RowsByKey& rows) {
    EntryPlan plan;
    plan.firstRows.reserve(static_cast<std::size_t>(rows.last() - 1));
    plan.lastRows.reserve(static_cast<std::size_t>(rows.last() - 1));
    for (int row = 1; row < rows.last(); ++row) {
        if (!rows.IsFirst(row)) continue;
        int last = row;
        for (int next = rows.Next(row); next != 0; next = rows.Next(next)) last = next;
        plan.firstRows.push_back(static_cast<std::uint32_t>(row));
        plan.lastRows.push_back(static_cast<std::uint32_t>(last));
    }
    return plan;
}

EntryPlan PlanEntries(const TranslationTable& table) { return PlanEntries(detail::RowsByKey::Kept(table)); }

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

// The first unwritable entry in plan order. A large table is searched in consecutive shares at
// once (the cells' scattered bytes make it a walk of cache misses), and the earliest share's
// find wins.
std::optional<Unwritable> FindUnwritable(const TranslationTable& table, int column, const EntryPlan& plan) {
    const std::size_t count = plan.firstRows.size();
    const std::size_t shares = WorkerCount(table.MemoryFootprint());
    if (shares == 1) return FindUnwritableIn(table, column, plan, 0, count);
    std::vector<std::optional<Unwritable>> found(shares);
    ParallelFor(shares, [&](std::size_t share) {
        found[share] = FindUnwritableIn(table, column, plan, ShareBegin(count, share, shares),
                                        ShareBegin(count, share + 1, shares));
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

// A share of entries, laid out by one worker at a time: some 800 KB of lines, two for each
// worker waiting to be written; a worker for each kLeastSectionBytes of the table keeps those near a
// tenth of it.
constexpr std::size_t kEntriesPerShare = 16384;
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

// Appends to a string: the rendering of RenderLanguageFile, the shares laid out on other threads.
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
        // A large table's lines are laid out in shares by further workers while this thread
        // writes the shares before (parlex-bench's sync figure).
        const std::size_t entries = plan.firstRows.size();
        const std::size_t workers = WorkerCount(table.MemoryFootprint(), kLeastSectionBytes);
        if (workers == 1 || (entries < 2 * kEntriesPerShare && !WorkerCountChosen()))
            return AppendEntries(table, column, plan, 0, entries, eol, out);
        std::vector<StringSink> slots(2 * workers);
        ProduceAndTakeInOrder(
            (entries + kEntriesPerShare - 1) / kEntriesPerShare, workers,
            [&](std::size_t share, std::size_t slot) {
                slots[slot].text.clear();
                const std::size_t begin = share * kEntriesPerShare;
                AppendEntries(table, column, plan, begin, std::min(entries, begin + kEntriesPerShare), eol, slots[slot]);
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

    ForEachLanguageLine(existing, [&](const LanguageLine& line) {
        const LineClass kind = ClassifyLanguageLine(line);
        const std::size_t begin = static_cast<std::size_t>(line.whole.data() - existing.data());
        if (kind.kind == LineKind::Header) {
            keepTrailingBlanks(begin);
            if (kind.written) {
                inFirst = !placed;
                if (!placed) {
                    // The mark stays at the start of the file, also when no section follows it.
                    if (kind.marked) out.Append(kByteOrderMark);
                    writeSection();
                    placed = true;
                }
                inSection = true;
            } else {
                inSection = false;
                out.Append(line.whole);
            }
        } else if (inSection) {
            if (kind.kind == LineKind::Blank) {
                if (blankRun == npos) blankRun = begin;
            } else {
                blankRun = npos;
            }
        } else {
            out.Append(line.whole);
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
    const detail::RowsByKey rows = detail::RowsByKey::Kept(table);
    int expected = 1;
    std::vector<std::string_view> dropped;  // a key once per entry
    ForEachSectionEntry(existing, [&](const LanguageEntry& entry) {
        if (!entry.text.empty() && rows.FirstNear(entry.key, expected) == 0) dropped.push_back(entry.key);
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
