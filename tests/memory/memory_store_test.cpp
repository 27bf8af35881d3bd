// The SQLite store: adding, updating, finding, and two writers at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "memory_store.h"
#include "parallel.h"
#include "suggestions.h"
#include "temp_folder.h"

namespace {

using parlex::IoResult;
using parlex::memory::AddReport;
using parlex::memory::MemoryStore;
using parlex::memory::MemoryUnit;

class MemoryStoreTest : public parlex::test::TempFolderTest {
protected:
    // Opens a store in the test's temporary folder. Two calls with the same name give two stores
    // on one file, which the tests of shared files rely on.
    std::unique_ptr<MemoryStore> Open(const std::string& name = "memory.sqlite") {
        IoResult error;
        std::unique_ptr<MemoryStore> store = parlex::memory::OpenSqliteMemory(Path(name), error);
        EXPECT_TRUE(error.ok()) << error.message();
        return store;
    }
};

// Sorted, so that a comparison does not depend on the order in which the store returns its units.
// Equal translations are kept, so their number is compared as well.
std::vector<std::string> Translations(const std::vector<MemoryUnit>& units) {
    std::vector<std::string> out;
    for (const MemoryUnit& u : units) out.push_back(u.translation);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(MemoryStoreTest, AddsUpdatesAndKnowsWhatIsUnchanged) {
    auto store = Open("sub/folder/memory.sqlite");  // its folders are made
    ASSERT_TRUE(store);
    const std::vector<MemoryUnit> first = {
        {"Open", "Открыть", "ru", "OPEN", "/a/ru.lang", 0},
        {"Close", "Закрыть", "ru", "CLOSE", "/a/ru.lang", 0},
        {"Open", "열기", "ko", "OPEN", "/a/ko.lang", 0},
        {"Open", "Öffnen", "de", "", "/a/de.tmx", 0},
    };
    AddReport report;
    ASSERT_TRUE(store->Add(first, &report).ok());
    EXPECT_EQ(report.added, 4u);

    // Counted against the first batch: the first and fourth units are unchanged, the last is new
    // because its origin differs, and the two for CLOSE fall on one stored unit, which counts as
    // updated once. Five units therefore give 1 added, 1 updated and 2 unchanged.
    const std::vector<MemoryUnit> second = {
        {"Open", "Открыть", "ru", "OPEN", "/a/ru.lang", 0},          // unchanged
        {"Close", "Закрыть окно", "ru", "CLOSE", "/a/ru.lang", 0},   // a new translation
        {"Close it", "Закрыть его", "ru", "CLOSE", "/a/ru.lang", 0},  // the key's new source: stands
        {"Open", "Öffnen", "de", "", "/a/de.tmx", 0},                 // keyless: the same source
        {"Open", "Открыть", "ru", "OPEN", "/b/ru.lang", 0},          // another origin
    };
    ASSERT_TRUE(store->Add(second, &report).ok());
    // The report held 4 added from the first call. The 1 here shows that Add counts afresh and
    // does not sum over calls.
    EXPECT_EQ(report.added, 1u);
    EXPECT_EQ(report.updated, 1u);
    EXPECT_EQ(report.unchanged, 2u);

    std::vector<MemoryUnit> found;
    ASSERT_TRUE(store->Exact("Open", "ru", found).ok());
    // The same text from /a and from /b stays two units, so the translation comes back twice.
    EXPECT_EQ(Translations(found), (std::vector<std::string>{"Открыть", "Открыть"}));
    found.clear();
    ASSERT_TRUE(store->Exact("Close", "ru", found).ok());
    EXPECT_TRUE(found.empty());  // the unit of CLOSE now has the source "Close it"
    ASSERT_TRUE(store->Exact("Close it", "ru", found).ok());
    EXPECT_EQ(Translations(found), (std::vector<std::string>{"Закрыть его"}));

    parlex::memory::MemoryStats stats;
    ASSERT_TRUE(store->Stats(stats).ok());
    ASSERT_EQ(stats.languages.size(), 3u);
    EXPECT_EQ(stats.languages[2].language, "ru");
    // The three Russian units are "Open" from /a, "Open" from /b and "Close it". The replaced
    // "Close" no longer counts.
    EXPECT_EQ(stats.languages[2].units, 3u);
    EXPECT_GT(stats.fileBytes, 0u);
}

TEST_F(MemoryStoreTest, CandidatesShareTheMostPiecesAndKeepToTheirLanguage) {
    auto store = Open();
    std::vector<MemoryUnit> units;
    // These give the search many units of the right language to pass over. Their keys differ, so
    // they stay 300 separate units.
    for (int i = 0; i < 300; ++i)
        units.push_back({"Unrelated message number " + std::to_string(i), "x" + std::to_string(i), "ru", "K" + std::to_string(i), "/o", 0});
    units.push_back({"Could not open the file %s", "Не удалось открыть файл %s", "ru", "A", "/o", 0});
    // This unit has the same source as the Russian one before it, but its language must keep it
    // out of the Russian suggestions.
    units.push_back({"Could not open the file %s", "Impossible d'ouvrir %s", "fr", "A", "/p", 0});
    units.push_back({"Could not read the folder %s", "Не удалось прочитать папку %s", "ru", "B", "/o", 0});
    ASSERT_TRUE(store->Add(units).ok());
    std::vector<parlex::memory::Suggestion> suggestions;
    ASSERT_TRUE(parlex::memory::Suggest(*store, {"Could not open the folder %s", "", "ru", 3}, suggestions).ok());
    // The store holds 302 Russian units, yet only the two related ones come back: the unrelated
    // messages do not fill up the list.
    ASSERT_EQ(suggestions.size(), 2u);
    // Both sources differ from the query in one word: "file" for "folder" here, "read" for "open"
    // in the next. This one has to rank first.
    EXPECT_EQ(suggestions[0].translation, "Не удалось открыть файл %s");
    EXPECT_EQ(suggestions[1].translation, "Не удалось прочитать папку %s");
    // No stored source equals the query, so even the best match has to stay below 100.
    EXPECT_LT(suggestions[0].score, 100);
}

TEST_F(MemoryStoreTest, TwoWritersAtOnceLoseNothing) {
    constexpr int kBatches = 20, kUnits = 50;
    // Each writer opens its own store on the same file, as two processes would. They use the same
    // keys and the same origin, so only the language keeps their units apart; if it were not part
    // of a unit's identity, they would overwrite each other.
    parlex::ParallelFor(2, [&](std::size_t writer) {
        IoResult error;
        auto store = parlex::memory::OpenSqliteMemory(Path("shared.sqlite"), error);
        // Inside the lambda a failed ASSERT ends only this writer. The test itself goes on to the
        // counts below, which then fail too.
        ASSERT_TRUE(store) << error.message();
        for (int batch = 0; batch < kBatches; ++batch) {
            std::vector<MemoryUnit> units;
            for (int i = 0; i < kUnits; ++i) {
                // Numbers run on across batches, from 0 to 19 * 50 + 49 = 999, so no batch updates
                // the units of an earlier one.
                const std::string n = std::to_string(batch * kUnits + i);
                units.push_back({"Text " + n, "Текст " + n, writer == 0 ? "ru" : "ko", "K" + n, "/w", 0});
            }
            // While the other writer holds the database, Add has to wait for its turn. A busy
            // database that came back as an error would fail here.
            const IoResult added = store->Add(units);
            ASSERT_TRUE(added.ok()) << added.message();
        }
    });
    parlex::memory::MemoryStats stats;
    ASSERT_TRUE(Open("shared.sqlite")->Stats(stats).ok());
    ASSERT_EQ(stats.languages.size(), 2u);
    // 20 batches of 50 make 1000 units for each of the two languages.
    for (const auto& language : stats.languages) EXPECT_EQ(language.units, std::size_t{kBatches * kUnits}) << language.language;
}

TEST_F(MemoryStoreTest, AStoreSeesWhatAnotherAddsAfterItsOwnReads)
{
    // Both stores are open before anything is written, so neither can see the other's units merely
    // by being opened later.
    auto reader = Open("shared.sqlite");
    auto writer = Open("shared.sqlite");
    ASSERT_TRUE(reader->Add(std::vector<MemoryUnit>{{"Open the file", "Открыть файл", "ru", "A", "/o", 0}}).ok());
    std::vector<MemoryUnit> found;
    // This read comes before the other store's write on purpose: a query left unfinished here
    // would hold the reader to the state of the file at this moment.
    ASSERT_TRUE(reader->Candidates("Open the file", "ru", 1, found).ok());
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(writer->Add(std::vector<MemoryUnit>{{"Close the file", "Закрыть файл", "ru", "B", "/o", 0}}).ok());
    found.clear();
    ASSERT_TRUE(reader->Exact("Close the file", "ru", found).ok());
    EXPECT_EQ(found.size(), 1u);  // no snapshot of the file before it is kept open
    // Writing is the harder test: in WAL mode SQLite refuses a write from a connection whose read
    // snapshot is older than the last commit.
    EXPECT_TRUE(reader->Add(std::vector<MemoryUnit>{{"Quit", "Выход", "ru", "C", "/o", 0}}).ok());
}

TEST_F(MemoryStoreTest, AFileThatIsNoDatabaseFailsToOpen) {
    // SQLite does not look at a file's header until it first reads from it, so a plain open would
    // succeed on this content. OpenSqliteMemory has to access the database before it reports
    // success.
    Write("broken.sqlite", std::string(8192, 'x'));
    IoResult error;
    EXPECT_FALSE(parlex::memory::OpenSqliteMemory(Path("broken.sqlite"), error));
    EXPECT_FALSE(error.ok());
    // The message has to name the file.
    EXPECT_NE(error.message().find("broken.sqlite"), std::string::npos) << error.message();
}

}  // namespace
