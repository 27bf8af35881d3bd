// Reading files that fail or that are not what a language file should be: the user gets the
// reader's message, and a failed read leaves the table exactly as it was.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "fault_fixture.h"
#include "language_file.h"
#include "language_writer.h"

namespace parlex::faults {
namespace {

constexpr std::string_view kSource = "[Quillon]\r\nTitle=Tally\r\nOpen=&Open\r\n";

struct ReadFault {
    const char* name;
    bool unprivileged;
    int reason;
    // Sets up the folder after the caller saw the file exist; returns the path read.
    std::function<std::string(const TempFolder&)> prepare;
};

const ReadFault kReadFaults[] = {
    {"removed after the existence test", false, ENOENT,
     [](const TempFolder& dir) {
         WriteAll(dir / "en.lang", kSource);
         EXPECT_TRUE(fs::exists(dir / "en.lang"));
         fs::remove(dir / "en.lang");
         return dir / "en.lang";
     }},
    {"made unreadable after the existence test", true, EACCES,
     [](const TempFolder& dir) {
         WriteAll(dir / "en.lang", kSource);
         HandToChild(dir / "en.lang");
         EXPECT_TRUE(fs::exists(dir / "en.lang"));
         EXPECT_EQ(::chmod((dir / "en.lang").c_str(), 0), 0);
         return dir / "en.lang";
     }},
    // Opening a folder succeeds; reading it does not.
    {"a folder", false, EISDIR,
     [](const TempFolder& dir) {
         fs::create_directory(dir / "en.lang");
         return dir / "en.lang";
     }},
};

enum class Reader { Source, Destination };

IoResult Read(Reader reader, TranslationTable& table, const std::string& path) {
    if (reader == Reader::Source) return ReadSourceEntries(table, path).result;
    const MergeRead merged = MergeDestinationEntries(table, path);
    if (!merged.result.ok() && (merged.stats.entries != 0 || merged.stats.unmatched != 0))
        return IoResult::Failure("stats not zeroed");
    return merged.result;
}

TEST(ReadFaults, FailLoudlyAndLeaveTheTableAsItWas) {
    std::string notRun;
    for (const ReadFault& fault : kReadFaults)
        for (Reader reader : {Reader::Source, Reader::Destination}) {
            SCOPED_TRACE(std::string(fault.name) + (reader == Reader::Source ? ", source" : ", destination"));
            TempFolder dir;
            const std::string path = fault.prepare(dir);
            TranslationTable table;
            FillWithEarlierRead(table);
            const std::string before = DescribeTable(table);

            const ChildOutcome outcome = RunInChild(ChildLimits::Unprivileged(fault.unprivileged), [&] {
                const std::string message = Read(reader, table, path).message();
                return message + '\0' + DescribeTable(table);
            });
            if (!outcome.skipped.empty()) {
                notRun += std::string(fault.name) + ": " + outcome.skipped + "; ";
                continue;
            }
            const std::size_t split = outcome.output.find('\0');
            EXPECT_EQ(outcome.output.substr(0, split), ReadFailure(path, fault.reason));
            EXPECT_EQ(outcome.output.substr(split + 1), before);
        }
    if (!notRun.empty()) GTEST_SKIP() << "not run: " << notRun;
}

// Every byte value in order, four times: NULs, control bytes, '[' and '=' all occur.
std::string EveryByteFourTimes() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

std::string Bytes(int from, int to) {
    std::string bytes;
    for (int b = from; b <= to; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST(OddFiles, BinaryFileReadsAsItsLinesAndASaveKeepsEveryByte) {
    TempFolder dir;
    const std::string binary = EveryByteFourTimes();
    WriteAll(dir / "tool.exe", binary);
    // The lines after the first run from 0x0B to 0xFF, cut at the next round's NUL: trimmed,
    // they hold the key 0x21..0x3C and, behind the '=', the text 0x3E..0xFF.
    const std::string key = Bytes(0x21, 0x3C), text = Bytes(0x3E, 0xFF);

    TranslationTable table;
    ASSERT_TRUE(ReadSourceEntries(table, dir / "tool.exe").result.ok());
    const MergeRead merged = MergeDestinationEntries(table, dir / "tool.exe");
    ASSERT_TRUE(merged.result.ok());
    EXPECT_EQ(merged.stats.entries, 4u);
    ASSERT_EQ(table.RowCount(), 5);
    for (int row = 1; row < 5; ++row) {
        EXPECT_EQ(table.Cell(KeyColumn, row), key);
        EXPECT_EQ(table.Cell(SourceColumn, row), text);
        EXPECT_EQ(table.Cell(DestinationColumn, row), text);
    }

    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, dir / "tool.exe").ok());
    EXPECT_EQ(ReadAll(dir / "tool.exe"), binary + "\n[Quillon]\n" + key + "=" + text + "\n");
}

TEST(OddFiles, OneLineOf100MegabytesIsReadWholeAndKeptByASave) {
    TempFolder dir;
    constexpr std::size_t kTextSize = 100u << 20;
    std::string file = "Big=";
    file.append(kTextSize, 'x');
    file.append("\nSmall=1\n");
    WriteAll(dir / "big.lang", file);

    TranslationTable table;
    ASSERT_TRUE(ReadSourceEntries(table, dir / "big.lang").result.ok());
    ASSERT_TRUE(MergeDestinationEntries(table, dir / "big.lang").result.ok());
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(SourceColumn, 1).size(), kTextSize);
    EXPECT_EQ(table.Cell(DestinationColumn, 1).size(), kTextSize);
    EXPECT_EQ(table.Cell(KeyColumn, 2), "Small");

    // The long line stands outside the section and is kept; the section is added behind it.
    table.SetCell(DestinationColumn, 1, "short now");
    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, dir / "big.lang").ok());
    const std::string saved = ReadAll(dir / "big.lang");
    const std::string section = "[Quillon]\nBig=short now\nSmall=1\n";
    ASSERT_EQ(saved.size(), file.size() + section.size());
    EXPECT_TRUE(saved.compare(0, file.size(), file) == 0);
    EXPECT_EQ(saved.substr(file.size()), section);
}

TEST(OddFiles, FileOfOnlyNulBytesHasNoEntries) {
    TempFolder dir;
    const std::string nuls(1 << 20, '\0');
    WriteAll(dir / "zero.lang", nuls);
    TranslationTable table;
    FillWithEarlierRead(table);
    const std::string before = DescribeTable(table);

    ASSERT_TRUE(ReadSourceEntries(table, dir / "zero.lang").result.ok());
    const MergeRead merged = MergeDestinationEntries(table, dir / "zero.lang");
    ASSERT_TRUE(merged.result.ok());
    EXPECT_EQ(merged.stats.entries, 0u);
    EXPECT_EQ(DescribeTable(table), before);

    // Saved into, the NULs stay as the one line in front of the new section.
    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, dir / "zero.lang").ok());
    EXPECT_EQ(ReadAll(dir / "zero.lang"), nuls + "\r\n[Quillon]\r\nTitle=Tally\r\nOpen=\xD6&ffnen\r\nINTL_FONT=Arial\r\n");
}

}  // namespace
}  // namespace parlex::faults
