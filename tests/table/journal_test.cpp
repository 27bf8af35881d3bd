/*
 * Checks the journal, a header naming a language file and a column followed by checksummed records
 * of row, key and text. Part joins the encoders' output into the expected bytes: JournalWriter
 * must put the same on disk, and ParseJournal must read them back, also when they are cut or
 * garbled. A damaged header gives no contents at all, while a damaged record ends the reading,
 * keeps the records before it and sets tornTail. Tests that write files use the temporary folder
 * of the Journal fixture.
 */
#include "journal.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "posix_file.h"
#include "translation_table.h"
#include "temp_folder.h"

namespace parlex {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JournalRecord and outside the unnamed one below. PrintToString escapes unprintable bytes, which
// keeps the awkward records readable in a failure.
void PrintTo(const JournalRecord& r, std::ostream* os) {
    *os << "{" << r.row << ", " << ::testing::PrintToString(r.key) << ", " << ::testing::PrintToString(r.text) << "}";
}

namespace {

using namespace std::string_literals;

// The path is not valid UTF-8 and both numbers have their top bit set, so a text conversion, a
// narrowing or a sign error on the way would show.
const JournalFile kFile{DestinationColumn, "/tmp/d\xe4t\xff.lang", 0xFFFFFFFFFFFFFFFFULL, 0x8000000000000001ULL};

// Keys and texts with the bytes a line-based format would break on, and lengths whose
// varints take one, two and three bytes.
const std::vector<JournalRecord> kAwkward = {
    {0, "", ""},
    {1, "k\0ey"s, "a\r\nb\nc\r"},
    {INT_MAX, "\xff\xfe", "\0"s},
    {127, "same", std::string(200, '\xff')},
    {128, "same", std::string(70000, '\0')},
};

// Nothing stands between the records, which lets the tests below work out offsets by adding up
// encoded sizes.
std::string Part(const JournalFile& file, const std::vector<JournalRecord>& records) {
    std::string part = EncodeJournalHeader(file);
    for (const JournalRecord& record : records) part += EncodeJournalRecord(record);
    return part;
}

// If Create failed, its message is recorded and std::get then throws, so no test goes on without a
// writer. ASSERT macros can't be used here because the function returns a value.
JournalWriter CreateOrFail(const std::string& path, const JournalFile& file = kFile) {
    auto created = JournalWriter::Create(path, file);
    if (auto* failure = std::get_if<IoResult>(&created)) ADD_FAILURE() << failure->message();
    return std::get<JournalWriter>(std::move(created));
}

class Journal : public test::TempFolderTest {};

TEST_F(Journal, WriterRoundTripsAwkwardBytesAndMatchesTheEncoders) {
    {
        JournalWriter writer = CreateOrFail(Path("d.journal"));
        EXPECT_TRUE(writer.Append({kAwkward.begin(), kAwkward.begin() + 2}).ok());
        // An empty batch succeeds and adds no bytes, or the comparison with Part below would fail.
        EXPECT_TRUE(writer.Append({}).ok());
        // The new owner must carry on right after the first two records, and the end of the
        // moved-from writer must not disturb the file.
        JournalWriter moved = std::move(writer);
        EXPECT_TRUE(moved.Append({kAwkward.begin() + 2, kAwkward.end()}).ok());
        EXPECT_TRUE(moved.Sync().ok());
    }  // closed, not deleted
    std::string bytes;
    ASSERT_EQ(detail::ReadWholeFile(Path("d.journal").c_str(), bytes), 0);
    EXPECT_EQ(bytes, Part(kFile, kAwkward));

    const std::optional<JournalContents> contents = ReadJournal(Path("d.journal"));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->file, kFile);
    EXPECT_EQ(contents->records, kAwkward);
    EXPECT_FALSE(contents->tornTail);

    struct stat st {};
    ASSERT_EQ(::stat(Path("d.journal").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(ParseJournal, HeaderAloneAndEmptyPath) {
    // The smallest valid journal: an empty path, zero numbers and no records count as complete,
    // not as torn.
    const JournalFile file{SourceColumn, "", 0, 0};
    const std::optional<JournalContents> contents = ParseJournal(EncodeJournalHeader(file));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->file, file);
    EXPECT_TRUE(contents->records.empty());
    EXPECT_FALSE(contents->tornTail);
}

// Every length a crash can leave: inside the header nothing, else the records wholly
// written, with tornTail unless the cut falls between records.
TEST(ParseJournal, PartCutAtEveryOffset) {
    const std::vector<JournalRecord> records = {{1, "a", "x"}, {2, "b\0"s, "\r\n"}, {3, "c", std::string(300, 'z')}};
    const std::string part = Part(kFile, records);
    // ends[i] is the offset at which i records are complete, so ends[0] is the end of the header
    // and three records give four offsets.
    std::vector<std::size_t> ends = {EncodeJournalHeader(kFile).size()};
    for (const JournalRecord& record : records) ends.push_back(ends.back() + EncodeJournalRecord(record).size());
    ASSERT_EQ(ends.back(), part.size());

    for (std::size_t cut = 0; cut <= part.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::optional<JournalContents> contents = ParseJournal(std::string_view(part).substr(0, cut));
        if (cut < ends[0]) {
            EXPECT_FALSE(contents);
            continue;
        }
        ASSERT_TRUE(contents);
        // Counts the records that end at or before the cut, so ends[whole] is the last boundary
        // not beyond it. A cut at ends[1] gives one record and no torn tail; one byte further
        // gives the same record with tornTail set.
        std::size_t whole = 0;
        while (whole < records.size() && ends[whole + 1] <= cut) ++whole;
        EXPECT_EQ(contents->records, std::vector<JournalRecord>(records.begin(), records.begin() + whole));
        EXPECT_EQ(contents->tornTail, cut != ends[whole]);
    }
}

// A flipped bit anywhere in a record, its lengths and checksum included, ends the part there.
TEST(ParseJournal, GarbledRecordDropsItAndTheRest) {
    const std::vector<JournalRecord> records = {{1, "a", "x"}, {2, "key", "text"}, {3, "c", "y"}};
    // The flips cover the second record only. The third stays intact but must be dropped too,
    // since a garbled length leaves no reliable place where the next record starts.
    const std::size_t start = EncodeJournalHeader(kFile).size() + EncodeJournalRecord(records[0]).size();
    const std::size_t end = start + EncodeJournalRecord(records[1]).size();
    for (std::size_t at = start; at < end; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            // Built afresh each time, so exactly one bit is wrong in each round.
            std::string part = Part(kFile, records);
            part[at] = static_cast<char>(part[at] ^ (1 << bit));
            const std::optional<JournalContents> contents = ParseJournal(part);
            ASSERT_TRUE(contents);
            EXPECT_EQ(contents->records, std::vector<JournalRecord>{records[0]}) << "byte " << at << " bit " << bit;
            EXPECT_TRUE(contents->tornTail);
        }
    }
}

// A tail of zeros, as a power loss can leave behind the last written block.
TEST(ParseJournal, ZeroTailIsTorn) {
    // Row 0 with an empty key and text is a legal record, the first of kAwkward, so the zeros must
    // be refused and not read as a run of empty records.
    const std::optional<JournalContents> contents = ParseJournal(Part(kFile, {{1, "a", "x"}}) + std::string(64, '\0'));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->records.size(), 1u);
    EXPECT_TRUE(contents->tornTail);
}

TEST(ParseJournal, UnreadableHeadersGiveNothing) {
    const std::string header = EncodeJournalHeader(kFile);
    // The line "parlex-journal 1" and its line end take 17 bytes: index 15 is the version digit,
    // and the fields begin at 17. Column 257 in the cases would turn into 1 if it were cut to one
    // byte.
    std::string otherVersion = header;
    otherVersion[15] = '2';
    std::string garbledPath = header;
    garbledPath[header.size() - 6] ^= 1;
    std::string garbledSize = header;
    garbledSize[18] ^= 1;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a language file", "[Quillon]\r\na=1\r\n"},
        {"magic without its line end", "parlex-journal 1"},
        {"magic in capitals", "PARLEX-JOURNAL 1\n" + header.substr(17)},
        {"another version", otherVersion},
        {"a garbled path", garbledPath},
        {"a garbled size", garbledSize},
        {"column 0", EncodeJournalHeader({0, "p", 1, 2})},
        {"column 3", EncodeJournalHeader({3, "p", 1, 2})},
        {"column 257", EncodeJournalHeader({257, "p", 1, 2})},
    };
    for (const auto& c : cases) EXPECT_FALSE(ParseJournal(c.bytes)) << c.name;
}

TEST_F(Journal, CreateTruncatesAnOlderPart) {
    // The old part is far longer than the new one, so any bytes left over from it would show up as
    // a torn tail.
    const std::string path = Write("s.journal", Part(kFile, kAwkward));
    // The mode given to open counts only for a file it creates, so an existing part with wider
    // permissions checks that Create brings them down to 0600.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const JournalFile fresh{SourceColumn, "/other.lang", 12, 34};
    JournalWriter writer = CreateOrFail(path, fresh);
    ASSERT_TRUE(writer.Append({{7, "k", "v"}}).ok());

    const std::optional<JournalContents> contents = ReadJournal(path);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->file, fresh);
    EXPECT_EQ(contents->records, (std::vector<JournalRecord>{{7, "k", "v"}}));
    EXPECT_FALSE(contents->tornTail);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(Journal, RemoveDeletesAndClosesThePart) {
    JournalWriter writer = CreateOrFail(Path("d.journal"));
    ASSERT_TRUE(writer.Append({{1, "a", "b"}}).ok());
    writer.Remove();
    EXPECT_FALSE(std::filesystem::exists(Path("d.journal")));
    // Writing to a deleted file that is still open would succeed and lose the records, so the
    // writer has to fail once its part is gone.
    EXPECT_FALSE(writer.Append({{1, "a", "b"}}).ok());
    EXPECT_FALSE(writer.Sync().ok());
    EXPECT_FALSE(std::filesystem::exists(Path("d.journal")));
    writer.Remove();  // a second Remove deletes nothing: the name may belong to a new part by now
    Write("d.journal", "new");
    writer.Remove();
    EXPECT_TRUE(std::filesystem::exists(Path("d.journal")));
}

TEST_F(Journal, CreateFailures) {
    // A link in place of the journal must be refused and not followed: the target is read again at
    // the end and must still hold "keep".
    const std::string target = Write("target", "keep");
    ASSERT_EQ(::symlink(target.c_str(), Path("link").c_str()), 0);
    const struct {
        std::string path;
        int column;
        std::string reason;
    } cases[] = {
        {Path("missing/d.journal"), DestinationColumn, "No such file or directory"},
        {Path("link"), DestinationColumn, "Too many levels of symbolic links"},
        {dir_, DestinationColumn, "Is a directory"},
        {Path("d.journal"), KeyColumn, "column 0 is not a text column"},
        {"", DestinationColumn, "No such file or directory"},
    };
    for (const auto& c : cases) {
        JournalFile file = kFile;
        file.column = c.column;
        auto created = JournalWriter::Create(c.path, file);
        ASSERT_TRUE(std::holds_alternative<IoResult>(created)) << c.path;
        EXPECT_EQ(std::get<IoResult>(created).message(), "cannot write the journal " + c.path + "\n" + c.reason);
    }
    std::string kept;
    ASSERT_EQ(detail::ReadWholeFile(target.c_str(), kept), 0);
    EXPECT_EQ(kept, "keep");
    // The refused column must be noticed before the file is made, or an empty d.journal would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(Path("d.journal")));
}

TEST(CountJournalledEntries, RecordsOfOneKeyAreOneEntry) {
    // Entries are told apart by key alone, whatever the row, and keys compare byte for byte: "a",
    // "A" and "a" with a trailing zero byte are three.
    const struct {
        std::vector<JournalRecord> records;
        std::size_t entries;
    } cases[] = {
        {{}, 0},
        {{{5, "CAFE", "K"}, {5, "CAFE", "Ka"}, {5, "CAFE", ""}}, 1},
        {{{5, "CAFE", "K"}, {9, "CAFE", "K"}, {6, "SIX", "6"}}, 2},  // a key whose row moved
        {{{1, "a", "x"}, {2, "A", "x"}, {3, "a\0"s, "x"}}, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(CountJournalledEntries(c.records), c.entries) << ::testing::PrintToString(c.records);
}

TEST(ReadJournal, MissingPartGivesNothing) { EXPECT_FALSE(ReadJournal("/nonexistent/parlex.journal")); }

// A batch that fails half-written (here at a file-size limit standing in for a full disk) is
// cut off again, so the batches appended after it are not hidden behind a torn record.
TEST_F(Journal, FailedAppendLeavesTheEarlierRecordsAndLaterOnesReadable) {
    const std::string path = Path("d.journal");
    const std::vector<JournalRecord> before = {{1, "a", "x"}};
    // The 8192-byte text can't fit under the 4096-byte limit set below, so the write stops inside
    // the batch. The small record after it is lost as well, because a batch is kept or dropped as
    // a whole.
    const std::vector<JournalRecord> tooLarge = {{2, "b", std::string(8192, 'y')}, {3, "c", "z"}};
    const std::vector<JournalRecord> after = {{4, "d", "w"}};
    // The size limit and the ignored signal apply to a whole process, so a child takes them. It
    // leaves by _exit, which skips the fixture's cleanup and keeps the folder for the parent to
    // read.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process; when it is ignored, the write fails with "File too
        // large" instead.
        std::signal(SIGXFSZ, SIG_IGN);
        JournalWriter writer = CreateOrFail(path);
        // Failures recorded in the child don't reach the parent's GoogleTest, so the checks are
        // gathered here and handed over as the exit status.
        bool expected = writer.Append(before).ok();
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // Only the soft limit is lowered, since an unprivileged process may raise that again up to
        // the hard one.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        expected = expected && writer.Append(tooLarge).message() == "cannot write the journal " + path + "\nFile too large";
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        expected = expected && writer.Append(after).ok() && writer.Sync().ok();
        ::_exit(expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case there is no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::optional<JournalContents> contents = ReadJournal(path);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->records, (std::vector<JournalRecord>{before[0], after[0]}));
    EXPECT_FALSE(contents->tornTail);
}

}  // namespace
}  // namespace parlex
