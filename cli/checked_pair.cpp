/*
 * Loads two language files as one pair. Both are read at once, then merged into a table while a
 * background task parses the destination's entries separately. Each file's code page comes from
 * its own charset entries, or from the default when they settle none.
 */
#include "checked_pair.h"

#include <future>
#include <string_view>
#include <utility>
#include <vector>

#include "huge_pages.h"
#include "parallel.h"

namespace parlex::cli {

IoResult ReadCheckedPair(const std::string& sourcePath, const std::string& destPath, CheckedPair& pair,
                         bool withEntries) {
    pair.table.SetRowCount(1);
    std::future<FileRead> destRead = InBackground([&destPath] { return ReadFileBytes(destPath); });
    FileRead source = ReadFileBytes(sourcePath);
    FileRead dest = destRead.get();
    if (!source.result.ok()) return source.result;
    if (!dest.result.ok()) return dest.result;
    // Counted now because the merge below takes both buffers away.
    pair.inputBytes = source.bytes.size() + dest.bytes.size();

    // The capture copies the bytes on this thread, before the merge moves the original out, so the
    // task owns what it parses.
    std::future<FileEntries> entries = InBackground(
        [copy = withEntries ? detail::AdvisedCopy(dest.bytes) : std::string()]() mutable {
            return FileEntries(std::move(copy));
        });
    pair.merge = ReadPairEntriesFrom(pair.table, std::move(source.bytes), std::move(dest.bytes));
    std::vector<std::string_view> charsets;
    for (const int row : pair.table.FindRowsByKey(kIntlCharsetKey)) charsets.push_back(pair.table.Cell(SourceColumn, row));
    pair.sourceCharset = IntlCharsetOfTexts(charsets).value_or(kDefaultCharset);
    pair.sourcePage = MakeCodePage(pair.sourceCharset);

    // Waits for the background parse; the destination's charset lookup needs its entries.
    pair.destination = entries.get();
    charsets.clear();
    const std::vector<LanguageEntry>& destEntries = pair.destination.Entries();
    for (std::size_t e = pair.destination.FirstWithKey(kIntlCharsetKey); e != FileEntries::npos;
         e = pair.destination.NextWithKey(e))
        charsets.push_back(destEntries[e].text);
    pair.destinationCharset = IntlCharsetOfTexts(charsets).value_or(kDefaultCharset);
    pair.destinationPage = MakeCodePage(pair.destinationCharset);
    return {};
}

}  // namespace parlex::cli
