#pragma once
// Deterministic source/destination language-file pairs of a given size, shaped like the
// files of a large application: dotted keys of 20 to 40 bytes, English source texts, cp1251
// destination texts, CR LF line ends, a comment, a "[Quillon]" header and the two metadata
// entries. A third of the destination texts are missing: half of them as absent lines, half
// as entries with an empty text. One destination entry in a hundred has a key the source
// lacks, as a stale translation would.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace parlex::bench {

struct LanguagePairText {
    std::string source;
    std::string destination;
};

// The same `entries` always gives the same bytes.
LanguagePairText GenerateLanguagePair(std::size_t entries);

struct LanguagePairFiles {
    std::filesystem::path source;
    std::filesystem::path destination;
    std::size_t sourceBytes = 0;
    std::size_t destinationBytes = 0;
};

// Writes `bytes` as the whole file at `path`. Throws std::runtime_error when it cannot.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Writes `pair` as "source-<stem>.lang" and "destination-<stem>.lang" into `folder`.
// Throws std::runtime_error when a file cannot be written.
LanguagePairFiles WriteLanguagePairText(const std::filesystem::path& folder, const std::string& stem,
                                        const LanguagePairText& pair);

// Writes GenerateLanguagePair(entries) with the stem "<entries>".
LanguagePairFiles WriteLanguagePair(const std::filesystem::path& folder, std::size_t entries);

}  // namespace parlex::bench
