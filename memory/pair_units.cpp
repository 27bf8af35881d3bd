/*
 * Turns language files into memory units and finds which files belong together. ReadPair loads two
 * files into one table, the source's entries first and the destination's translations merged onto
 * them, and notes each file's charset; UnitsOfPair then decodes such a table's cells with the code
 * pages it is given. TranslationsBeside finds the second file of a pair by comparing file names
 * with their language codes cut off. NormalLanguage gives a tag one spelling, so that tags
 * differing in case or mark compare equal.
 */
#include "pair_units.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "ascii_case.h"
#include "code_page.h"
#include "language_file.h"
#include "metadata.h"
#include "section_entries.h"

namespace parlex::memory {
namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string StemOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

// The stem without the language code at its end and the mark before it, lower case: "git" of
// "git-ru", "app" of "App_zh_TW"; the whole stem when it ends in none.
std::string BaseOf(std::string_view path) {
    std::string stem = LowerAscii(StemOf(path));
    const std::optional<LanguageCode> code = LanguageOfFileName(path);
    if (!code) return stem;
    // Counts back from the end: "app_zh_tw" has 9 characters, the region and its mark take 3, the
    // language 2 and the mark before it 1, which leaves 3, "app".
    std::size_t cut = stem.size();
    if (!code->region.empty()) cut -= code->region.size() + 1;
    cut -= code->language.size();
    // cut is 0 when the stem is the code alone; that test comes first, since stem[cut - 1] would
    // then read outside the string.
    if (cut > 0 && (stem[cut - 1] == '-' || stem[cut - 1] == '_' || stem[cut - 1] == '.')) --cut;
    return stem.substr(0, cut);
}

}  // namespace

std::vector<MemoryUnit> UnitsOfPair(const TranslationTable& table, const CodePage& sourcePage,
                                    const CodePage& destinationPage, std::string_view language, std::string_view origin) {
    std::vector<MemoryUnit> units;
    for (int row = 1; row < table.RowCount(); ++row) {
        const std::string_view key = table.Cell(KeyColumn, row), source = table.Cell(SourceColumn, row),
                               translation = table.Cell(DestinationColumn, row);
        if (key.empty() || source.empty() || translation.empty() || table.IsIntlEntry(row)) continue;
        // The time stays 0 here, since the SQLite store stamps the units it writes with its own
        // clock.
        units.push_back({sourcePage.DecodeToUtf8(source), destinationPage.DecodeToUtf8(translation), std::string(language),
                         sourcePage.DecodeToUtf8(key), std::string(origin), 0});
    }
    return units;
}

PairRead ReadPair(const std::string& sourcePath, const std::string& destinationPath) {
    PairRead read;
    FileRead source = ReadFileBytes(sourcePath);
    if (!source.result.ok()) {
        read.result = source.result;
        return read;
    }
    FileRead destination = ReadFileBytes(destinationPath);
    if (!destination.result.ok()) {
        read.result = destination.result;
        return read;
    }
    // Both charsets are taken before the source's bytes are moved away into the table's reader.
    read.sourceCharset = CharsetOfFile(source.bytes);
    read.destinationCharset = CharsetOfFile(destination.bytes);
    read.table.SetRowCount(1);
    ReadSourceEntriesFrom(read.table, std::move(source.bytes));
    MergeSectionEntriesFrom(read.table, destination.bytes);
    return read;
}

std::vector<TranslationFile> TranslationsBeside(const std::string& sourcePath) {
    const std::size_t slash = sourcePath.rfind('/');
    // "/a.lang" gives the folder "/" and "a.lang" gives ".". The prefix stays empty for a bare
    // name, so the found paths are written the way the source's was.
    const std::string folder = slash == std::string::npos ? "." : sourcePath.substr(0, slash == 0 ? 1 : slash);
    const std::string prefix = slash == std::string::npos ? "" : sourcePath.substr(0, slash + 1);
    const std::string base = BaseOf(sourcePath);
    const std::optional<LanguageCode> sourceLanguage = LanguageOfFileName(sourcePath);
    std::vector<TranslationFile> found;
    struct CloseDir {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        // Six characters is the shortest name with something before ".lang"; the size test also
        // keeps size() - 5 from wrapping below zero.
        if (name.size() < 6 || !EqualsIgnoringAsciiCase(std::string_view(name).substr(name.size() - 5), ".lang")) continue;
        const std::optional<LanguageCode> language = LanguageOfFileName(name);
        // Leaves out the source itself too: by its language when its name has a code, and for want
        // of a code when it has none.
        if (!language || (sourceLanguage && *language == *sourceLanguage) || BaseOf(name) != base) continue;
        found.push_back({prefix + name, *language});
    }
    std::sort(found.begin(), found.end(), [](const TranslationFile& a, const TranslationFile& b) { return a.path < b.path; });
    return found;
}

std::string NormalLanguage(std::string_view tag) {
    std::string out;
    std::size_t part = 0;
    // For "pt_br" at goes 0, 3, 6: the step over the end of the last piece lands past size() and
    // ends the loop.
    for (std::size_t at = 0; at <= tag.size(); ++part) {
        std::size_t end = tag.find_first_of("-_", at);
        if (end == std::string_view::npos) end = tag.size();
        std::string piece(tag.substr(at, end - at));
        const bool region = part > 0 && piece.size() == 2, script = part > 0 && piece.size() == 4;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            char& c = piece[i];
            const bool upper = region || (script && i == 0);
            if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            else if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        out += (part > 0 ? "-" : "") + piece;
        at = end + 1;
    }
    return out;
}

}  // namespace parlex::memory
