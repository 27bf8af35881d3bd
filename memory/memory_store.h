#pragma once
// The translation memory: every translation made once, kept to be offered again. The window
// and the batch tool see it only through MemoryStore, so that another storage (a shared
// server database) can stand behind the same calls.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io_result.h"

namespace parlex::memory {

// One translation as the memory keeps it. Texts are UTF-8.
struct MemoryUnit {
    std::string source;
    std::string translation;
    std::string language;  // of the translation, as a language tag: "ru", "pt-BR"
    std::string key;       // the entry's key; empty for a unit of a file without keys (TMX)
    std::string origin;    // where it came from: a language file's path, a TMX, PO or XLIFF file
    std::int64_t made = 0;  // seconds since 1970 (UTC) of its last addition or change
};

struct AddReport {
    std::size_t added = 0;
    std::size_t updated = 0;    // a unit of the same origin, language and key (without a key:
                                // the same source) whose texts changed
    std::size_t unchanged = 0;  // already there as it is
};

struct LanguageUnits {
    std::string language;
    std::size_t units = 0;
};

struct MemoryStats {
    std::vector<LanguageUnits> languages;  // by language tag
    std::uint64_t fileBytes = 0;           // of the memory's file, its write-ahead log included
};

class MemoryStore {
public:
    virtual ~MemoryStore() = default;
    // Adds each unit, or updates the stored unit it stands for (see AddReport), as one
    // transaction: a failure adds none. Within `units` the last of the same unit stands.
    virtual IoResult Add(std::span<const MemoryUnit> units, AddReport* report = nullptr) = 0;
    // The units of `language` whose source text is `source`, byte for byte.
    virtual IoResult Exact(std::string_view source, std::string_view language, std::vector<MemoryUnit>& out) = 0;
    // Up to `limit` units of `language` whose source texts share the most three-character
    // pieces with `source`: the candidates a score then ranks. Appended to `out`.
    virtual IoResult Candidates(std::string_view source, std::string_view language, std::size_t limit,
                                std::vector<MemoryUnit>& out) = 0;
    // Every unit, of `language` alone when it is not empty, in the order they were added.
    virtual IoResult ForEach(std::string_view language, const std::function<void(const MemoryUnit&)>& visit) = 0;
    virtual IoResult Stats(MemoryStats& out) = 0;
};

// The memory kept in the SQLite database at `path`, created with its folder when missing.
// Several processes may use one file at once (write-ahead log; a writer waits for another's
// transaction). Null on failure, with `error` saying why.
std::unique_ptr<MemoryStore> OpenSqliteMemory(const std::string& path, IoResult& error);

// Whether this build has the store (it needs SQLite; the Windows build has none): without it
// OpenSqliteMemory always fails, and the window and the batch tool offer no memory.
bool MemoryAvailable();

}  // namespace parlex::memory
