// The memory in one SQLite file: the units in a table, a trigram index of their source texts
// (FTS5, contentless, without positions: it only has to say which units hold a piece), and
// the files they came from once each.

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "memory_store.h"
#include "trigrams.h"

namespace parlex::memory {
namespace {

// Run at every open, hence IF NOT EXISTS throughout. The two indexes hold hashes in place of
// texts, so a lookup can also bring rows of other texts and its caller must compare them; for the
// same reason neither is UNIQUE. A row of source_grams has its unit's id as rowid.
constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS origins(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS units(
  id INTEGER PRIMARY KEY,
  language TEXT NOT NULL,
  source TEXT NOT NULL,
  translation TEXT NOT NULL,
  key TEXT NOT NULL,
  origin INTEGER NOT NULL REFERENCES origins(id),
  made INTEGER NOT NULL,
  source_hash INTEGER NOT NULL,
  identity_hash INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS units_by_source ON units(language, source_hash);
CREATE INDEX IF NOT EXISTS units_by_identity ON units(origin, identity_hash);
CREATE VIRTUAL TABLE IF NOT EXISTS source_grams USING fts5(source, content='', detail='none', tokenize='trigram');
)";

// A trigram that more units hold than this says little about which are alike.
constexpr std::size_t kCommonGramUnits = 4000;
// Trigrams looked up for one text, spread over it.
constexpr std::size_t kMostGrams = 40;

// Takes in the bytes one at a time, xor first and then multiply, with the product wrapping in 64
// bits. The results are stored in source_hash and identity_hash, so another constant or order here
// would make lookups miss the rows already in a file.
std::int64_t Hash(std::string_view a, std::string_view b = {}) {
    std::uint64_t h = 1469598103934665603ULL;
    auto feed = [&h](std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    };
    feed(a);
    h = (h ^ 0xFFU) * 1099511628211ULL;  // no text holds 0xFF: "ab"+"c" is not "a"+"bc"
    feed(b);
    return static_cast<std::int64_t>(h);
}

// What a unit stands for among those of its origin.
std::int64_t IdentityHash(const MemoryUnit& unit) {
    // The leading byte keeps the two kinds apart: a unit without a key whose source is "Open" and
    // a unit with the key "Open" get different input. The origin is left out, since
    // kFindByIdentity asks for it separately.
    return Hash(unit.language, unit.key.empty() ? "\x01" + unit.source : "\x02" + unit.key);
}

bool SameUnit(const MemoryUnit& a, const MemoryUnit& b) {
    // With a key the sources are not compared, so a changed source under the same key is an update
    // and not a new unit.
    return a.origin == b.origin && a.language == b.language && a.key == b.key && (!a.key.empty() || a.source == b.source);
}

std::string_view Text(sqlite3_stmt* statement, int column) {
    // The text is asked for before its byte count, so that the count is that of the UTF-8 form.
    // The view points into the statement's row and ends with its next step or reset.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string_view();
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }
    int Prepare(sqlite3* db, std::string_view sql) {
        return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    }
    sqlite3_stmt* get() const { return statement_; }
    // Reset, with its parameters bound from `values` in order. Texts are bound without a copy:
    // each must outlive the steps that follow.
    template <class... Values>
    Statement& Bind(const Values&... values) {
        // SQLite refuses to bind to a statement that is in the middle of its rows, so the reset
        // comes first.
        sqlite3_reset(statement_);
        int at = 0;
        (BindOne(++at, values), ...);
        return *this;
    }
    int Step() { return sqlite3_step(statement_); }
    void Reset() { sqlite3_reset(statement_); }

private:
    void BindOne(int at, std::string_view text) {
        sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindOne(int at, const std::string& text) { BindOne(at, std::string_view(text)); }
    void BindOne(int at, std::int64_t value) { sqlite3_bind_int64(statement_, at, value); }
    sqlite3_stmt* statement_ = nullptr;
};

IoResult MakeFolderOf(const std::string& path) {
    // Starts after the first character so that the root "/" is not made. For "/a/b/m.db" it makes
    // "/a" and then "/a/b"; a bare "m.db" makes none.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return IoResult::Failure("cannot make the folder " + folder, errno, std::strerror(errno));
    }
    return {};
}

// Every statement reset when a call ends: one left in the middle of its rows would hold its
// read transaction, and with it a snapshot of the file, open. The connection would then not see
// what other processes add, and its next write would fail at once as "locked" rather than
// wait for the writer before it.
class ResetOnExit {
public:
    explicit ResetOnExit(std::vector<Statement>& statements) : statements_(statements) {}
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;
    ~ResetOnExit() {
        for (Statement& statement : statements_) statement.Reset();
    }

private:
    std::vector<Statement>& statements_;
};

// One connection with its prepared statements, shared by the threads that call it. The calls of
// MemoryStore take mutex_ themselves; the private helpers do not, and rely on their caller holding
// it. Add writes through OriginId and Put, which keep the units, their hashes and the trigram
// index in step inside one transaction.
class SqliteMemory final : public MemoryStore {
public:
    ~SqliteMemory() override {
        // The statements go first, as sqlite3_close refuses a connection that still has some.
        // After a failed Open an empty vector or a null handle does no harm.
        statements_.clear();
        sqlite3_close(db_);
    }

    IoResult Open(const std::string& path) {
        path_ = path;
        if (IoResult made = MakeFolderOf(path); !made.ok()) return made;
        // NOMUTEX leaves the locking of the connection to mutex_. A handle can exist even when
        // opening fails; the destructor closes it.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            return Failed("cannot open the memory " + path);
        sqlite3_busy_timeout(db_, 60'000);
        if (IoResult wal = SwitchToWal(); !wal.ok()) return wal;
        // A negative cache_size counts KiB, here 64 MiB. With the write-ahead log, NORMAL does not
        // sync at each commit: a power cut can lose the latest ones but leaves the file
        // consistent.
        if (IoResult set = Execute("PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536;"); !set.ok()) return set;
        // IMMEDIATE takes the write lock at the start, so two processes opening a new file create
        // the schema one after the other. Prepare must follow, since its statements need the
        // tables.
        if (IoResult schema = Execute("BEGIN IMMEDIATE;" + std::string(kSchema) + "COMMIT;"); !schema.ok()) return schema;
        return Prepare();
    }

    IoResult Add(std::span<const MemoryUnit> units, AddReport* report) override {
        const std::lock_guard lock(mutex_);
        // Declared after the lock and so destroyed before it: the statements are reset while the
        // mutex is still held.
        const ResetOnExit reset(statements_);
        AddReport counts;
        const std::vector<bool> superseded = Superseded(units);
        // Takes the write lock before the first read, so that what Put finds cannot be changed by
        // another process before it writes.
        if (IoResult begun = Execute("BEGIN IMMEDIATE"); !begun.ok()) return begun;
        // One time for the whole call; the made field of the given units is not read.
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        // Spares repeated queries for one path. It lasts for this call alone, because a rollback
        // takes back the origins inserted here and their ids.
        std::unordered_map<std::string, std::int64_t> origins;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (superseded[i]) continue;
            const MemoryUnit& unit = units[i];
            auto origin = origins.find(unit.origin);
            if (origin == origins.end()) {
                std::int64_t id = 0;
                if (IoResult found = OriginId(unit.origin, id); !found.ok()) return RolledBack(found);
                origin = origins.emplace(unit.origin, id).first;
            }
            if (IoResult put = Put(unit, origin->second, now, counts); !put.ok()) return RolledBack(put);
        }
        if (IoResult committed = Execute("COMMIT"); !committed.ok()) return RolledBack(committed);
        if (report) *report = counts;
        return {};
    }

    IoResult Exact(std::string_view source, std::string_view language, std::vector<MemoryUnit>& out) override {
        const std::lock_guard lock(mutex_);
        const ResetOnExit reset(statements_);
        Statement& find = statement(kFindBySource);
        // The index narrows by hash, and the comparison in the loop drops a text that merely has
        // the same hash. Put stores the same Hash(source).
        find.Bind(language, Hash(source));
        int step;
        while ((step = find.Step()) == SQLITE_ROW)
            if (Text(find.get(), 1) == source) out.push_back(UnitOf(find.get()));
        return step == SQLITE_DONE ? IoResult() : Failed("cannot read the memory " + path_);
    }

    IoResult Candidates(std::string_view source, std::string_view language, std::size_t limit,
                        std::vector<MemoryUnit>& out) override {
        const std::lock_guard lock(mutex_);
        const ResetOnExit reset(statements_);
        std::unordered_map<std::int64_t, std::uint32_t> hits;
        std::vector<std::int64_t> common;
        Statement& match = statement(kMatchGram);
        for (const std::string& gram : SpreadTrigrams(source, kMostGrams)) {
            const std::string query = QuotedForMatch(gram);
            match.Bind(query, static_cast<std::int64_t>(kCommonGramUnits));
            std::vector<std::int64_t> ids;
            int step;
            while ((step = match.Step()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(match.get(), 0));
            if (step != SQLITE_DONE) return Failed("cannot read the memory " + path_);
            // The query stops at 4000 ids, so a full list means 4000 or more and is not counted,
            // while one of 3999 is. As long as no rarer trigram has hit, the latest full list is
            // kept as a fallback.
            if (ids.size() >= kCommonGramUnits) {
                if (hits.empty()) common = std::move(ids);
                continue;
            }
            for (std::int64_t id : ids) ++hits[id];
        }
        // When the rarer trigrams hit nothing, the kept list stands in with one hit for each unit,
        // which ranks them by id.
        if (hits.empty())
            for (std::int64_t id : common) hits[id] = 1;
        std::vector<std::pair<std::uint32_t, std::int64_t>> ranked;
        ranked.reserve(hits.size());
        for (const auto& [id, count] : hits) ranked.emplace_back(count, id);
        // The index knows no languages, so four times the limit is ranked and units of other
        // languages are dropped while fetching: a limit of 10 tries up to 40 and stops at the
        // tenth that fits. Fewer than the limit can come back.
        const std::size_t wanted = std::min(ranked.size(), limit * 4);
        // Most hits first, then the lower id, which settles ties because the map's own order is
        // not fixed.
        std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(wanted), ranked.end(),
                          [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        Statement& fetch = statement(kFetchUnit);
        std::size_t taken = 0;
        for (std::size_t i = 0; i < wanted && taken < limit; ++i) {
            fetch.Bind(ranked[i].second);
            if (fetch.Step() != SQLITE_ROW) continue;  // gone since: another process removed it
            if (Text(fetch.get(), 5) != language) continue;
            out.push_back(UnitOf(fetch.get()));
            ++taken;
        }
        return {};
    }

    IoResult ForEach(std::string_view language, const std::function<void(const MemoryUnit&)>& visit) override {
        // Held while visit runs, and std::mutex cannot be locked twice by one thread: visit must
        // not call this store, and other threads wait until the walk ends.
        const std::lock_guard lock(mutex_);
        Statement all;
        if (all.Prepare(db_, "SELECT u.key, u.source, u.translation, o.path, u.made, u.language FROM units u "
                             "JOIN origins o ON o.id = u.origin WHERE ?1 = '' OR u.language = ?1 ORDER BY u.id") != SQLITE_OK)
            return Failed("cannot read the memory " + path_);
        all.Bind(language);
        int step;
        while ((step = all.Step()) == SQLITE_ROW) visit(UnitOf(all.get()));
        return step == SQLITE_DONE ? IoResult() : Failed("cannot read the memory " + path_);
    }

    IoResult Stats(MemoryStats& out) override {
        const std::lock_guard lock(mutex_);
        out = {};
        Statement counts;
        if (counts.Prepare(db_, "SELECT language, count(*) FROM units GROUP BY language ORDER BY language") != SQLITE_OK)
            return Failed("cannot read the memory " + path_);
        counts.Bind();
        int step;
        while ((step = counts.Step()) == SQLITE_ROW)
            out.languages.push_back({std::string(Text(counts.get(), 0)), static_cast<std::size_t>(sqlite3_column_int64(counts.get(), 1))});
        if (step != SQLITE_DONE) return Failed("cannot read the memory " + path_);
        for (const std::string& file : {path_, path_ + "-wal"}) {
            struct stat status {};
            if (::stat(file.c_str(), &status) == 0) out.fileBytes += static_cast<std::uint64_t>(status.st_size);
        }
        return {};
    }

private:
    // The order must match that of kSql in Prepare, which is indexed by these names, and
    // kStatementCount must stay last because it sizes the arrays.
    enum StatementName { kFindBySource, kFindByIdentity, kInsertUnit, kUpdateUnit, kInsertGrams, kDeleteGrams,
                         kFindOrigin, kInsertOrigin, kMatchGram, kFetchUnit, kStatementCount };

    IoResult Prepare() {
        static constexpr std::string_view kSql[kStatementCount] = {
            "SELECT u.key, u.source, u.translation, o.path, u.made, u.language FROM units u JOIN origins o ON o.id = u.origin "
            "WHERE u.language = ?1 AND u.source_hash = ?2 ORDER BY u.id",
            "SELECT id, language, key, source, translation FROM units WHERE origin = ?1 AND identity_hash = ?2",
            "INSERT INTO units(language, source, translation, key, origin, made, source_hash, identity_hash) "
            "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            "UPDATE units SET source = ?2, translation = ?3, made = ?4, source_hash = ?5 WHERE id = ?1",
            "INSERT INTO source_grams(rowid, source) VALUES(?1, ?2)",
            "INSERT INTO source_grams(source_grams, rowid, source) VALUES('delete', ?1, ?2)",
            "SELECT id FROM origins WHERE path = ?1",
            "INSERT INTO origins(path) VALUES(?1)",
            "SELECT rowid FROM source_grams WHERE source_grams MATCH ?1 LIMIT ?2",
            "SELECT u.key, u.source, u.translation, o.path, u.made, u.language FROM units u JOIN origins o ON o.id = u.origin "
            "WHERE u.id = ?1",
        };
        statements_ = std::vector<Statement>(kStatementCount);
        for (int i = 0; i < kStatementCount; ++i)
            if (statements_[static_cast<std::size_t>(i)].Prepare(db_, kSql[i]) != SQLITE_OK)
                return Failed("cannot read the memory " + path_);
        return {};
    }

    Statement& statement(StatementName name) { return statements_[static_cast<std::size_t>(name)]; }

    // Reads columns by number: key, source, translation, path, made, language. kFindBySource,
    // kFetchUnit and the query in ForEach share this order; kFindByIdentity has another and must
    // not be passed here.
    static MemoryUnit UnitOf(sqlite3_stmt* row) {
        return {std::string(Text(row, 1)), std::string(Text(row, 2)), std::string(Text(row, 5)),
                std::string(Text(row, 0)), std::string(Text(row, 3)), sqlite3_column_int64(row, 4)};
    }

    // Units that a later one of `units` stands for.
    static std::vector<bool> Superseded(std::span<const MemoryUnit> units) {
        // Sorts indexes so that equal units become neighbours, and marks each whose next is the
        // same. With the keys "a", "b", "a" the order is 0, 2, 1 and unit 0 is marked. The stable
        // sort keeps input order among equals, which makes the last one stand.
        std::vector<std::size_t> order(units.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        auto identity = [&units](std::size_t i) {
            const MemoryUnit& u = units[i];
            return std::tie(u.origin, u.language, u.key.empty() ? u.source : u.key);
        };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            // Units with and without keys are sorted apart, or a key equal to some source text
            // could come between two units that are the same.
            const bool keyedA = !units[a].key.empty(), keyedB = !units[b].key.empty();
            if (keyedA != keyedB) return keyedA < keyedB;
            return identity(a) < identity(b);
        });
        std::vector<bool> superseded(units.size(), false);
        for (std::size_t i = 0; i + 1 < order.size(); ++i)
            if (SameUnit(units[order[i]], units[order[i + 1]])) superseded[order[i]] = true;
        return superseded;
    }

    IoResult OriginId(const std::string& path, std::int64_t& id) {
        Statement& find = statement(kFindOrigin);
        if (find.Bind(path).Step() == SQLITE_ROW) {
            id = sqlite3_column_int64(find.get(), 0);
            return {};
        }
        if (statement(kInsertOrigin).Bind(path).Step() != SQLITE_DONE) return Failed("cannot write the memory " + path_);
        id = sqlite3_last_insert_rowid(db_);
        return {};
    }

    IoResult Put(const MemoryUnit& unit, std::int64_t origin, std::int64_t now, AddReport& counts) {
        const std::int64_t identity = IdentityHash(unit);
        Statement& find = statement(kFindByIdentity);
        find.Bind(origin, identity);
        int step;
        while ((step = find.Step()) == SQLITE_ROW) {
            sqlite3_stmt* row = find.get();
            if (Text(row, 1) != unit.language || Text(row, 2) != unit.key || (unit.key.empty() && Text(row, 3) != unit.source))
                continue;
            if (Text(row, 3) == unit.source && Text(row, 4) == unit.translation) {
                ++counts.unchanged;
                return {};
            }
            const std::int64_t id = sqlite3_column_int64(row, 0);
            const std::string oldSource(Text(row, 3));
            if (oldSource != unit.source) {
                // An index without content must be given the old text to know which trigrams to
                // remove; a different text would leave wrong entries behind. A change of the
                // translation alone skips this.
                if (statement(kDeleteGrams).Bind(id, oldSource).Step() != SQLITE_DONE ||
                    statement(kInsertGrams).Bind(id, unit.source).Step() != SQLITE_DONE)
                    return Failed("cannot write the memory " + path_);
            }
            // identity_hash needs no update: the row was matched on language and key, or on the
            // source when there is no key, and it is made from those.
            if (statement(kUpdateUnit).Bind(id, unit.source, unit.translation, now, Hash(unit.source)).Step() != SQLITE_DONE)
                return Failed("cannot write the memory " + path_);
            ++counts.updated;
            return {};
        }
        if (step != SQLITE_DONE) return Failed("cannot read the memory " + path_);
        if (statement(kInsertUnit)
                .Bind(unit.language, unit.source, unit.translation, unit.key, origin, now, Hash(unit.source), identity)
                .Step() != SQLITE_DONE)
            return Failed("cannot write the memory " + path_);
        // The rowid must be the unit's id, as Candidates looks units up by it. It is read right
        // after the unit's own insert, before the index insert runs.
        if (statement(kInsertGrams).Bind(sqlite3_last_insert_rowid(db_), unit.source).Step() != SQLITE_DONE)
            return Failed("cannot write the memory " + path_);
        ++counts.added;
        return {};
    }

    // Two connections switching a new file to the write-ahead log at once deadlock, which
    // SQLite reports as busy at once instead of waiting: the switch is tried again, for as
    // long as any other wait.
    IoResult SwitchToWal() {
        using namespace std::chrono_literals;
        constexpr std::chrono::milliseconds kPause = 5ms, kLongest = 60s;
        // Counts the pauses alone, 5 ms each, so it gives up after 12000 of them.
        for (std::chrono::milliseconds waited = 0ms;; waited += kPause) {
            const int code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            if (code == SQLITE_OK) return {};
            // The low byte is the basic result code, so extended forms of busy are retried too.
            if ((code & 0xff) != SQLITE_BUSY || waited >= kLongest) return Failed("cannot use the memory " + path_);
            std::this_thread::sleep_for(kPause);
        }
    }

    IoResult Execute(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? IoResult()
                                                                                    : Failed("cannot use the memory " + path_);
    }

    // The failure is built before the rollback runs, because the rollback replaces the
    // connection's error that Failed reads.
    IoResult RolledBack(IoResult failure) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }

    // Must come straight after the failing call, since the next call on the connection can
    // overwrite its error. With a null db_ there is no connection to ask, and a general text for
    // the code is used.
    IoResult Failed(const std::string& what) const {
        const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        const int system = db_ ? sqlite3_system_errno(db_) : 0;
        return IoResult::Failure(what, system, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    }

    std::mutex mutex_;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::vector<Statement> statements_;
};

}  // namespace

bool MemoryAvailable() { return true; }

std::unique_ptr<MemoryStore> OpenSqliteMemory(const std::string& path, IoResult& error) {
    auto store = std::make_unique<SqliteMemory>();
    error = store->Open(path);
    // The half-opened store is destroyed on this return, which closes its connection.
    if (!error.ok()) return nullptr;
    return store;
}

}  // namespace parlex::memory
