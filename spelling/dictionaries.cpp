/*
 * Finds the Hunspell dictionaries on disk and picks the one for a language. DictionaryFolders
 * turns the DICPATH text into folders, InstalledDictionaries scans these for pairs of files, and
 * DictionaryForLanguage chooses from that list by name. The name it returns may not be installed:
 * FindDictionary tells, and MissingDictionaryMessage words the advice to install it. Nothing is
 * kept between calls.
 */
#include "dictionaries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "metadata.h"

namespace parlex::spelling {
namespace {

#ifdef _WIN32
constexpr char kFolderSeparator = ';';
#else
constexpr char kFolderSeparator = ':';
constexpr std::string_view kSystemFolder = "/usr/share/hunspell";
#endif

// Languages whose usual dictionary is not of the region named like the language.
struct UsualRegion {
    std::string_view language;
    // Empty when the usual dictionary is named by the language alone: "ar" gives "ar".
    std::string_view region;
};
constexpr UsualRegion kUsualRegions[] = {
    {"en", "US"}, {"el", "GR"}, {"ko", "KR"}, {"cs", "CZ"}, {"da", "DK"}, {"sv", "SE"}, {"uk", "UA"},
    {"he", "IL"}, {"vi", "VN"}, {"ca", "ES"}, {"et", "EE"}, {"sl", "SI"}, {"sr", "RS"}, {"nb", "NO"},
    {"nn", "NO"}, {"be", "BY"}, {"kk", "KZ"}, {"hi", "IN"}, {"bn", "BD"}, {"gl", "ES"}, {"eu", "ES"},
    {"af", "ZA"}, {"sw", "TZ"}, {"ar", ""},
};

// Written without spaces between words: a word-by-word dictionary check makes no sense there.
constexpr std::string_view kWithoutSpaces[] = {"ja", "zh", "th", "lo", "km", "my", "bo", "dz"};

// Debian packages these per region ("hunspell-de-at"); the others by language alone.
constexpr std::string_view kPackagedPerRegion[] = {"de", "en", "pt"};

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Takes the region from the table, else repeats the language in capitals: "en" gives "en_US", "fr"
// gives "fr_FR".
std::string UsualName(std::string_view language) {
    for (const UsualRegion& usual : kUsualRegions)
        if (usual.language == language)
            return usual.region.empty() ? std::string(language) : std::string(language) + "_" + std::string(usual.region);
    std::string name = std::string(language) + "_";
    for (const char c : language) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}

bool IsRegularFile(const std::filesystem::path& path) {
    // The overload with an error code returns false on failure where the other would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

#ifdef _WIN32
// PROGRAM_FOLDER\dictionaries, in the ANSI code page as DICPATH comes and as Hunspell opens its
// files; empty when the program's path cannot be had.
std::string ProgramDictionaryFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A path that does not fit is cut and the buffer's size returned, so a length equal to the
        // size means trying again with twice the room.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1) + "dictionaries";
}
#endif

}  // namespace

std::vector<std::string> DictionaryFolders(const char* dicpath) {
    std::vector<std::string> folders;
#ifndef _WIN32
    // Unset and empty differ: null falls back to the system folder, while "" passes through the
    // loop and yields no folder.
    if (!dicpath) return {std::string(kSystemFolder)};
#endif
    for (std::string_view rest = dicpath ? dicpath : ""; !rest.empty();) {
        const std::size_t cut = rest.find(kFolderSeparator);
        const std::string_view folder = rest.substr(0, cut);
        // Empty parts are skipped: "/a::/b" gives "/a" and "/b".
        if (!folder.empty()) folders.emplace_back(folder);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
#ifdef _WIN32
    if (std::string beside = ProgramDictionaryFolder(); !beside.empty()) folders.push_back(std::move(beside));
#endif
    return folders;
}

std::vector<Dictionary> InstalledDictionaries(const std::vector<std::string>& folders) {
    std::vector<Dictionary> found;
    for (const std::string& folder : folders) {
        std::error_code error;
        // A folder that cannot be opened or read further sets the error and ends its loop without
        // an exception; what was found before is kept.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::filesystem::path& affix = it->path();
            if (affix.extension() != ".aff") continue;
            const std::string name = affix.stem().string();
            // Only complete pairs enter the list, so an affix file without its word file does not
            // hide the same name in a later folder.
            if (!IsDictionaryName(name) || FindDictionary(found, name)) continue;
            std::filesystem::path words = affix;
            words.replace_extension(".dic");
            if (IsRegularFile(affix) && IsRegularFile(words)) found.push_back({name, affix.string(), words.string()});
        }
    }
    // The order matters beyond display: the last resort of DictionaryForLanguage takes the first
    // name with the language's prefix.
    std::sort(found.begin(), found.end(), [](const Dictionary& a, const Dictionary& b) { return a.name < b.name; });
    return found;
}

// The pointer leads into `installed` and is valid until that vector changes or is destroyed.
const Dictionary* FindDictionary(const std::vector<Dictionary>& installed, std::string_view name) {
    const auto it = std::find_if(installed.begin(), installed.end(), [&](const Dictionary& d) { return d.name == name; });
    return it == installed.end() ? nullptr : &*it;
}

bool IsDictionaryName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::optional<LanguageCode> LanguageOfDestination(std::string_view path, int charset) {
    if (std::optional<LanguageCode> named = LanguageOfFileName(path)) return named;
    return LanguageOfCharset(charset);
}

std::optional<std::string> DictionaryForLanguage(const LanguageCode& language, const std::vector<Dictionary>& installed) {
    if (std::find(std::begin(kWithoutSpaces), std::end(kWithoutSpaces), language.language) != std::end(kWithoutSpaces))
        return std::nullopt;
    const std::string usual = UsualName(language.language);
    std::vector<std::string> wanted;
    // From the most to the least exact: "de" with region "AT" tries de_AT, de_DE, then de.
    if (!language.region.empty()) wanted.push_back(language.Posix());
    wanted.push_back(usual);
    wanted.push_back(language.language);
    for (const std::string& name : wanted)
        if (FindDictionary(installed, name)) return name;
    // The underscore keeps a longer code that merely begins with the same letters from matching.
    const std::string prefix = language.language + "_";
    for (const Dictionary& dictionary : installed)
        if (dictionary.name.starts_with(prefix)) return dictionary.name;
    return language.region.empty() ? usual : language.Posix();
}

std::string PackageForDictionary(std::string_view name) {
    // "de_AT" is cut at 2 into "de" and "AT", giving "hunspell-de-at"; a bare "de" has no region
    // to add and gives "hunspell-de".
    const std::size_t cut = name.find_first_of("_-");
    const std::string language = Lower(name.substr(0, cut));
    const bool perRegion = cut != std::string_view::npos &&
                           std::find(std::begin(kPackagedPerRegion), std::end(kPackagedPerRegion), language) !=
                               std::end(kPackagedPerRegion);
    // One package serves both written forms of Norwegian.
    if (language == "nb" || language == "nn") return "hunspell-no";
    return "hunspell-" + (perRegion ? language + "-" + Lower(name.substr(cut + 1)) : language);
}

std::string MissingDictionaryMessage(std::string_view name) {
    return "No spelling dictionary for " + std::string(name) + ": install " + PackageForDictionary(name);
}

}  // namespace parlex::spelling
