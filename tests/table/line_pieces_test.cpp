// Cutting buffers into pieces of whole lines, and the reads that parse the pieces of a file
// at once, at several worker counts.
#include "line_pieces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "language_file.h"
#include "translation_table.h"
#include "worker_counts.h"

namespace parlex {
namespace {

TEST(LinePieces, CutsOnlyAfterLineFeedsAndCoversEveryByte) {
    struct Case {
        std::string bytes;
        std::size_t pieces;
    };
    const std::vector<Case> cases = {
        {"", 4},
        {"no line feed at all", 3},
        {"a\nb\nc\nd\n", 4},
        {"a\nb\nc\nd", 2},
        {"\n\n\n\n\n\n", 3},
        {std::string(100, 'x') + "\nshort\n", 8},  // one long line spans several shares
        {"a\n" + std::string(50, 'y'), 5},         // no line feed after most shares
        {"a\nb\n", 1},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> cut = detail::CutIntoLinePieces(c.bytes, c.pieces);
        ASSERT_FALSE(cut.empty()) << c.bytes;
        EXPECT_LE(cut.size(), c.pieces) << c.bytes;
        std::string joined;
        for (std::size_t i = 0; i < cut.size(); ++i) {
            EXPECT_EQ(cut[i].data(), c.bytes.data() + joined.size()) << c.bytes;
            if (i + 1 < cut.size()) {
                ASSERT_FALSE(cut[i].empty()) << c.bytes;
                EXPECT_EQ(cut[i].back(), '\n') << c.bytes;
            }
            joined += cut[i];
        }
        EXPECT_EQ(joined, c.bytes);
    }
}

// Read in several pieces once the worker count is chosen: lines of every kind, NULs, CRs,
// long lines that span several pieces and no line feed at the end, so that a cut in the wrong
// place or a piece parsed differently shows as a row that differs from the file's entry.
std::string BigSource(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += "KEY_" + std::to_string(i) + " = text " + std::to_string(i) + "\r\n";
        if (i % 1000 == 0) text += "[Section]\n; comment=not an entry\n\n   \nno equals sign\n=no key\n";
        if (i % 7777 == 0) text += "NUL_" + std::to_string(i) + "=before" + std::string(1, '\0') + "after\n";
        if (i % 9000 == 0) text += "LONG_" + std::to_string(i) + "=" + std::string(100000, 'w') + "\n";
    }
    return text + "LAST=without line feed";
}

TEST(LinePieces, SourceReadInPiecesPutsEntryKIntoRowK) {
    const std::string bytes = BigSource(600 << 10);
    std::vector<std::pair<std::string_view, std::string_view>> expected;
    ForEachLanguageEntry(bytes, [&](const LanguageEntry& e) { expected.emplace_back(e.key, e.text); });

    test::AtEveryWorkerCount([&] {
        // A table that already holds more rows than the file has entries, as on a reload: the rows
        // beyond stay stored (hidden), every destination text stays.
        TranslationTable table;
        const int oldRows = static_cast<int>(expected.size()) + 10;
        table.SetRowCount(oldRows);
        for (int row = 1; row < oldRows; ++row) {
            table.SetCell(KeyColumn, row, "old");
            table.SetCell(DestinationColumn, row, "dest " + std::to_string(row));
        }
        ReadSourceEntriesFrom(table, bytes);

        ASSERT_EQ(table.RowCount(), static_cast<int>(expected.size()) + 1);
        EXPECT_EQ(table.StoredRowCount(), oldRows);
        for (int row = 1; row < table.RowCount(); ++row) {
            const auto& [key, text] = expected[static_cast<std::size_t>(row - 1)];
            ASSERT_EQ(table.Cell(KeyColumn, row), key) << row;
            ASSERT_EQ(table.Cell(SourceColumn, row), text) << row;
            ASSERT_EQ(table.Cell(DestinationColumn, row), "dest " + std::to_string(row)) << row;
        }
        EXPECT_EQ(table.Cell(KeyColumn, oldRows - 1), "old");
        EXPECT_EQ(table.KeptKeyIndex(), nullptr);
        EXPECT_EQ(table.Cell(KeyColumn, table.RowCount() - 1), "LAST");
    });
}

// Files too short to leave a string's own buffer, cut into several pieces all the same: the
// rows are those of the bytes the table adopts, not of a copy moved on the way.
TEST(LinePieces, ShortFilesReadInPiecesAsWhole) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"a=1\nb=2\n", "b=x\n"}, {"k=v", "[Quillon]\nk=w"}, {"\n\na=\n", ""}, {"x\ny\n", "a=1\n"}};
    for (const auto& pair : pairs) {
        const std::string& source = pair.first;
        const std::string& destination = pair.second;
        SCOPED_TRACE(source);
        TranslationTable whole;
        whole.SetRowCount(1);
        ReadSourceEntriesFrom(whole, source);
        MergeDestinationEntriesFrom(whole, destination);
        test::AtEveryWorkerCount([&] {
            TranslationTable pieces;
            pieces.SetRowCount(1);
            ReadPairEntriesFrom(pieces, source, destination);
            ASSERT_EQ(pieces.RowCount(), whole.RowCount());
            for (int row = 1; row < whole.RowCount(); ++row) {
                EXPECT_EQ(pieces.Cell(KeyColumn, row), whole.Cell(KeyColumn, row)) << row;
                EXPECT_EQ(pieces.Cell(SourceColumn, row), whole.Cell(SourceColumn, row)) << row;
                EXPECT_EQ(pieces.Cell(DestinationColumn, row), whole.Cell(DestinationColumn, row)) << row;
            }
        });
    }
}

// The pair read with the key hashes taken during the source's parse merges as the two reads
// one after the other do: repeated keys on both sides, unknown keys, the last entry winning.
TEST(LinePieces, PairReadInPiecesMergesAsTheReadsOneAfterTheOther) {
    const std::string source = BigSource(400 << 10) + "\nKEY_5=again\nKEY_77=again\n";
    std::string destination = "[Quillon]\n";
    for (int i = 0; i < 30000; i += 3) destination += "KEY_" + std::to_string(i) + "=T" + std::to_string(i) + "\n";
    destination += "KEY_6=later\nUNKNOWN=x\nKEY_77=both rows\nLAST=end";

    TranslationTable twoReads;
    twoReads.SetRowCount(1);
    ReadSourceEntriesFrom(twoReads, source);
    const MergeStats expected = MergeDestinationEntriesFrom(twoReads, destination);
    test::AtEveryWorkerCount([&] {
        TranslationTable pair;
        pair.SetRowCount(1);
        const MergeStats stats = ReadPairEntriesFrom(pair, source, destination);

        EXPECT_EQ(stats.entries, expected.entries);
        EXPECT_EQ(stats.unmatched, expected.unmatched);
        ASSERT_EQ(pair.RowCount(), twoReads.RowCount());
        for (int row = 1; row < pair.RowCount(); ++row) {
            ASSERT_EQ(pair.Cell(KeyColumn, row), twoReads.Cell(KeyColumn, row)) << row;
            ASSERT_EQ(pair.Cell(DestinationColumn, row), twoReads.Cell(DestinationColumn, row)) << row;
        }
        EXPECT_EQ(pair.Cell(DestinationColumn, pair.RowCount() - 1), "both rows");
        EXPECT_EQ(pair.KeptKeysDistinct(), twoReads.KeptKeysDistinct());
        EXPECT_NE(pair.KeptKeyIndex(), nullptr);
    });
}

// A destination large enough to be resolved in pieces at once merges as its parts merged one
// after the other (each small enough for one piece): entries out of the source's order, a key
// repeated across pieces (the last wins), keys on several rows, unknown keys.
TEST(LinePieces, DestinationMergedInPiecesAsItsPartsOneAfterTheOther) {
    const std::string source = BigSource(300 << 10) + "\nKEY_5=again\nKEY_77=again\n";
    std::string destination = "[Quillon]\r\n";
    std::mt19937 random(3);
    while (destination.size() < (std::size_t{800} << 10)) {
        const unsigned pick = static_cast<unsigned>(random() % 1000);
        const std::string key = pick == 0 ? "UNKNOWN_" + std::to_string(random()) : "KEY_" + std::to_string(random() % 12000);
        destination += key + "=T" + std::to_string(destination.size()) + (pick % 2 ? "\r\n" : "\n");
        if (pick == 1) destination += "KEY_77=both rows " + std::to_string(destination.size()) + "\n";
    }
    const auto read = [&] {
        TranslationTable table;
        table.SetRowCount(1);
        ReadSourceEntriesFrom(table, source);
        return table;
    };
    // Small parts, with no count chosen, merge whole.
    TranslationTable parts = read();
    MergeStats partStats;
    for (std::size_t begin = 0; begin < destination.size();) {
        std::size_t end = destination.find('\n', std::min(destination.size(), begin + (std::size_t{100} << 10)));
        end = end == std::string::npos ? destination.size() : end + 1;
        const MergeStats part = MergeDestinationEntriesFrom(parts, destination.substr(begin, end - begin));
        partStats.entries += part.entries;
        partStats.unmatched += part.unmatched;
        begin = end;
    }
    test::AtEveryWorkerCount([&] {
        TranslationTable whole = read();
        const MergeStats stats = MergeDestinationEntriesFrom(whole, destination);
        EXPECT_EQ(stats.entries, partStats.entries);
        EXPECT_EQ(stats.unmatched, partStats.unmatched);
        EXPECT_GT(stats.unmatched, 0u);
        ASSERT_EQ(whole.RowCount(), parts.RowCount());
        for (int row = 1; row < whole.RowCount(); ++row)
            ASSERT_EQ(whole.Cell(DestinationColumn, row), parts.Cell(DestinationColumn, row)) << row;
        const std::vector<int> rows77 = whole.FindRowsByKey("KEY_77");
        ASSERT_EQ(rows77.size(), 2u);
        EXPECT_EQ(whole.Cell(DestinationColumn, rows77[0]), whole.Cell(DestinationColumn, rows77[1]));
    });
}

// Read in pieces, which count the entries before rows are made. (One worker reads the file
// whole and reserves rows for its lines, which stay reserved.)
TEST(LinePieces, BigSourceWithoutEntriesLeavesTheTableAsItWas) {
    const std::string bytes = std::string(900 << 10, '\n') + "; only a comment\n";
    for (const std::size_t workers : {2u, 3u, 8u}) {
        ChooseWorkerCount(workers);
        TranslationTable table;
        table.SetRowCount(3);
        table.SetCell(KeyColumn, 1, "kept");
        ReadSourceEntriesFrom(table, bytes);
        EXPECT_EQ(table.RowCount(), 3) << workers;
        EXPECT_EQ(table.Cell(KeyColumn, 1), "kept") << workers;
        EXPECT_LT(table.MemoryFootprint(), bytes.size() / 4) << workers;  // the file's bytes were not kept
    }
    ChooseWorkerCount(0);
}

}  // namespace
}  // namespace parlex
