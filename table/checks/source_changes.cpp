#include "source_changes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "key_hash.h"
#include "key_index.h"

namespace parlex {
namespace {

// Of a key and a text together; each hashed on its own, so no split of the bytes between the
// two hashes alike.
std::uint64_t HashOfEntry(std::string_view key, std::string_view text) {
    const std::array<std::uint64_t, 2> hashes{detail::HashBytes(key), detail::HashBytes(text)};
    return detail::HashBytes(std::string_view(reinterpret_cast<const char*>(hashes.data()), sizeof hashes));
}

// Whether the earlier entry `value` - 1 has this key and this text.
struct SameEntry {
    const FileEntries* earlier;
    std::string_view key, text;
    bool operator()(std::uint32_t value) const {
        const LanguageEntry& entry = earlier->Entries()[value - 1];
        return entry.key == key && entry.text == text;
    }
};

bool KeyRepeats(const FileEntries& earlier, std::size_t entry) {
    return earlier.FirstOfKey(entry) != entry || earlier.NextWithKey(entry) != FileEntries::npos;
}

std::size_t EntriesOfRepeatedKeys(const FileEntries& earlier) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < earlier.Entries().size(); ++i) count += KeyRepeats(earlier, i) ? 1 : 0;
    return count;
}

// The earlier entries of the keys the earlier file repeats, found by key and text at once: a
// row of such a key is then one lookup, however often the key repeats, rather than a pass over
// all of the key's entries. Built once, linear in the entries; a key the file has once is
// answered by its one entry instead.
class RepeatedKeyTexts {
public:
    explicit RepeatedKeyTexts(const FileEntries& earlier) : earlier_(earlier), index_(EntriesOfRepeatedKeys(earlier)) {
        const std::vector<LanguageEntry>& entries = earlier.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!KeyRepeats(earlier, i)) continue;
            const LanguageEntry& entry = entries[i];
            bool found = false;
            std::uint32_t& slot = index_.InsertIf(HashOfEntry(entry.key, entry.text),
                                                  SameEntry{&earlier_, entry.key, entry.text}, &found);
            if (!found) slot = static_cast<std::uint32_t>(i + 1);
        }
    }

    // Whether an entry of `key`, which the earlier file repeats, has exactly `text`.
    bool Holds(std::string_view key, std::string_view text) const {
        return index_.FindIf(HashOfEntry(key, text), SameEntry{&earlier_, key, text}) != 0;
    }

private:
    const FileEntries& earlier_;
    detail::KeyIndex index_;  // hash of key and text -> entry + 1
};

}  // namespace

bool SourceTextChanged(const FileEntries& earlier, std::string_view key, std::string_view text) {
    std::size_t entry = earlier.FirstWithKey(key);
    if (entry == FileEntries::npos) return false;
    for (; entry != FileEntries::npos; entry = earlier.NextWithKey(entry))
        if (earlier.Entries()[entry].text == text) return false;
    return true;
}

std::vector<int> ChangedSourceRows(const TranslationTable& table, const FileEntries& earlier) {
    const RepeatedKeyTexts repeated(earlier);
    std::vector<int> changed;
    const int last = std::min(table.RowCount(), table.StoredRowCount());
    std::size_t cursor = 0;
    for (int row = 1; row < last; ++row) {
        const std::string_view key = table.Cell(KeyColumn, row), text = table.Cell(SourceColumn, row);
        const std::size_t entry = earlier.FirstWithKeyNear(key, cursor);
        if (entry == FileEntries::npos) continue;
        const bool same = earlier.NextWithKey(entry) == FileEntries::npos ? earlier.Entries()[entry].text == text
                                                                          : repeated.Holds(key, text);
        if (!same) changed.push_back(row);
    }
    return changed;
}

}  // namespace parlex
