/*
 * Builds a source and a destination language file in memory from an entry count and writes them to
 * a folder. GenerateLanguagePair draws everything from one Random, in a fixed order, so the same
 * count gives the same bytes; one draw added, dropped or moved changes all the text after it. The
 * Append helpers add to the end of a string the caller owns, which lets a line grow in place
 * without temporaries. Both files go to disk through WriteFile, unchanged byte for byte.
 */
#include "language_pair.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace parlex::bench {
namespace {

// splitmix64: small, fast and the same on every platform, which std::mt19937 distributions
// are not.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        // The state moves by a fixed odd step and so passes through all 2^64 values before it
        // repeats. The mixing below works on a copy and never feeds back into it.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high].
    std::size_t Between(std::size_t low, std::size_t high) {
        // `high` must not be below `low`, since the subtraction is unsigned. Between(2, 9) is 2 +
        // Next() % 8, so both ends can occur.
        return low + static_cast<std::size_t>(Next() % (high - low + 1));
    }
    template <class T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[Next() % N];
    }

private:
    std::uint64_t state_;
};

constexpr std::string_view kLineEnd = "\r\n";

constexpr std::array<std::string_view, 8> kAreas = {
    "Dialog", "Menu", "Toolbar", "Status", "Error", "Message", "Wizard", "Settings"};
constexpr std::array<std::string_view, 12> kGroups = {
    "Options", "File", "Edit", "View", "Export", "Import",
    "Print", "Network", "Account", "Search", "Layout", "Plugins"};
constexpr std::array<std::string_view, 8> kKinds = {
    "Label", "Button", "Tooltip", "Title", "Hint", "Caption", "Item", "Text"};
constexpr std::array<std::string_view, 32> kWords = {
    "the", "file", "could", "not", "be", "opened", "because", "it", "is", "used", "by",
    "another", "program", "please", "select", "a", "folder", "for", "export", "settings",
    "will", "take", "effect", "after", "restart", "of", "application", "window", "changes",
    "saved", "network", "connection"};

// The index at the end keeps keys distinct even when the three draws repeat, as in
// Menu.File.Label7 and Menu.File.Label12.
void AppendKey(Random& random, std::size_t index, std::string& out) {
    out += random.Pick(kAreas);
    out += '.';
    out += random.Pick(kGroups);
    out += '.';
    out += random.Pick(kKinds);
    out += std::to_string(index);
}

// `length` is a lower bound: the loop stops after the first word that reaches it. With the longest
// word at 11 letters, a length of 36 gives at most 48 bytes, full stop included.
void AppendEnglishText(Random& random, std::size_t length, std::string& out) {
    const std::size_t start = out.size();
    while (out.size() - start < length) {
        if (out.size() != start) out += ' ';
        out += random.Pick(kWords);
    }
    if (out[start] >= 'a' && out[start] <= 'z') out[start] = static_cast<char>(out[start] - 'a' + 'A');
    out += '.';
}

// Cyrillic words in cp1251 (0xC0..0xDF capitals, 0xE0..0xFF small letters), with a
// placeholder now and then as real translations have.
void AppendCp1251Text(Random& random, std::size_t length, std::string& out) {
    // `out` already holds the key and all earlier lines, so the length and the first word are
    // judged from here.
    const std::size_t start = out.size();
    while (out.size() - start < length) {
        if (out.size() != start) out += ' ';
        // A placeholder drawn first takes the place of the capitalised word: the words after it no
        // longer start at `start` and stay in small letters.
        if (random.Next() % 16 == 0) {
            out += "%s";
            continue;
        }
        const std::size_t letters = random.Between(2, 9);
        const bool capital = out.size() == start;
        for (std::size_t i = 0; i < letters; ++i)
            out += static_cast<char>((capital && i == 0 ? 0xC0 : 0xE0) + random.Next() % 32);
    }
}

void AppendHead(std::string_view comment, std::string_view charset, std::string& out) {
    out += comment;
    out += kLineEnd;
    out += "[Quillon]";
    out += kLineEnd;
    out += "INTL_FONT=Arial";
    out += kLineEnd;
    out += "INTL_CHARSET=";
    out += charset;
    out += kLineEnd;
}

}  // namespace

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // Binary mode keeps the CRLF line ends as they are on platforms that translate newlines.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point is still seen by the
    // check below.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

LanguagePairText GenerateLanguagePair(std::size_t entries) {
    LanguagePairText pair;
    // Estimates per entry, not limits: a longer text only makes the string reallocate.
    pair.source.reserve(entries * 82 + 256);
    pair.destination.reserve(entries * 52 + 256);
    AppendHead("; Texts of the application, English", "ANSI_CHARSET", pair.source);
    AppendHead("; Texts of the application, Russian", "RUSSIAN_CHARSET", pair.destination);

    // The count is part of the seed, so a small pair is not simply the beginning of a larger one.
    Random random(0x5EED'0000'0000'0000ull ^ entries);
    std::string key;
    for (std::size_t i = 0; i < entries; ++i) {
        key.clear();
        AppendKey(random, i, key);
        pair.source += key;
        pair.source += '=';
        AppendEnglishText(random, random.Between(36, 62), pair.source);
        pair.source += kLineEnd;

        // Every third entry lacks a translation, in two alternating ways: entries 2 and 8 have no
        // line in the destination, while 5 and 11 have their key with an empty text.
        const bool missing = i % 3 == 2;
        const bool absentLine = missing && (i / 3) % 2 == 0;
        if (!absentLine) {
            pair.destination += key;
            pair.destination += '=';
            if (!missing) AppendCp1251Text(random, random.Between(24, 44), pair.destination);
            pair.destination += kLineEnd;
        }
        // Entries 50, 150, 250 and so on add a key the source does not have, as no area is named
        // Obsolete. A pair of 50 entries or fewer has none.
        if (i % 100 == 50) {
            pair.destination += "Obsolete.";
            pair.destination += key;
            pair.destination += '=';
            AppendCp1251Text(random, random.Between(24, 44), pair.destination);
            pair.destination += kLineEnd;
        }
    }
    return pair;
}

// The folder must already exist, because opening a file does not create it. Files of the same stem
// are overwritten.
LanguagePairFiles WriteLanguagePairText(const std::filesystem::path& folder, const std::string& stem,
                                        const LanguagePairText& pair) {
    LanguagePairFiles files;
    files.source = folder / ("source-" + stem + ".lang");
    files.destination = folder / ("destination-" + stem + ".lang");
    WriteFile(files.source, pair.source);
    WriteFile(files.destination, pair.destination);
    files.sourceBytes = pair.source.size();
    files.destinationBytes = pair.destination.size();
    return files;
}

LanguagePairFiles WriteLanguagePair(const std::filesystem::path& folder, std::size_t entries) {
    return WriteLanguagePairText(folder, std::to_string(entries), GenerateLanguagePair(entries));
}

}  // namespace parlex::bench
