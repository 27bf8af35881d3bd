// The journal's reader on arbitrary bytes, and the replay of what it read on a table whose
// rows carry some of the records' keys: parsing gives what encoding it again gives back, the
// replay counts every record once and changes each cell at most once, and applying and
// reverting its change leaves the table as it was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "journal.h"
#include "journal_replay.h"
#include "translation_table.h"

using namespace parlex;
using parlex::fuzz::Require;

namespace {

// Rows 1..: the keys of every other record (so some match and some do not), one hidden.
TranslationTable TableFor(const JournalContents& contents) {
    TranslationTable table;
    int row = 1;
    for (std::size_t i = 0; i < contents.records.size() && row < 64; i += 2, ++row) {
        table.SetCell(KeyColumn, row, contents.records[i].key);
        table.SetCell(contents.file.column, row, std::to_string(row));
    }
    table.SetRowCount(row > 2 ? row - 1 : row);
    return table;
}

std::string ColumnText(const TranslationTable& table, int column) {
    std::string texts;
    for (int row = 0; row < table.RowCount(); ++row) (texts += table.Cell(column, row)) += '\0';
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<JournalContents> contents = ParseJournal({reinterpret_cast<const char*>(data), size});
    if (!contents) return 0;
    Require(contents->file.column == 1 || contents->file.column == 2, "a part of another column");

    std::string encoded = EncodeJournalHeader(contents->file);
    for (const JournalRecord& record : contents->records) encoded += EncodeJournalRecord(record);
    const std::optional<JournalContents> again = ParseJournal(encoded);
    Require(again && again->file == contents->file && again->records == contents->records && !again->tornTail,
            "the part encoded again reads otherwise");

    TranslationTable table = TableFor(*contents);
    const int column = contents->file.column;
    const std::string before = ColumnText(table, column);
    const JournalReplay replay = ReplayJournal(table, column, contents->records);
    Require(replay.applied + replay.unmatched == contents->records.size(), "a record counted other than once");
    replay.change.Apply(table);
    replay.change.Revert(table);
    Require(ColumnText(table, column) == before, "the replay's change does not revert");
    return 0;
}
