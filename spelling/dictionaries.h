#pragma once
// The Hunspell dictionaries installed, and which of them a destination file's texts are
// checked with: the one the user chose, else the one its language asks for, guessed from the
// file's name and then from its character set.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language_code.h"

namespace parlex::spelling {

struct Dictionary {
    std::string name;       // "ru_RU": the files' name without the extension
    std::string affixPath;  // FOLDER/NAME.aff
    std::string wordsPath;  // FOLDER/NAME.dic
};

// The folders dictionaries are looked for in: those of `dicpath` (the environment variable
// DICPATH, folders separated by ':') when it is set, so that a user or a test can choose the
// dictionaries (an empty one offers none); else /usr/share/hunspell. On Windows those of
// `dicpath` (separated by ';', as "C:" holds a ':') and then the folder "dictionaries" beside
// the program.
std::vector<std::string> DictionaryFolders(const char* dicpath);

// Every NAME for which a folder holds both NAME.aff and NAME.dic as regular files (links
// followed), sorted by name; a name found in several folders is the first folder's.
std::vector<Dictionary> InstalledDictionaries(const std::vector<std::string>& folders);

// The dictionary of that name, or null.
const Dictionary* FindDictionary(const std::vector<Dictionary>& installed, std::string_view name);

// A name that may name a dictionary: 1 to 64 ASCII letters, digits, '_' and '-', so that it
// never names a file outside the dictionary folders.
bool IsDictionaryName(std::string_view name);

// The language of a destination file: from a language code at the end of its name
// (LanguageOfFileName), else from its character set (LanguageOfCharset); nothing when neither
// tells one.
std::optional<LanguageCode> LanguageOfDestination(std::string_view path, int charset);

// The dictionary that checks `language`: the installed one named exactly as the language and
// region ("pt_BR"), else the language's usual one ("de" -> de_DE, "en" -> en_US, "el" ->
// el_GR), else one named by the language alone ("ko"), else the first installed one of the
// language. Without any installed, the name the language asks for ("ru_RU"), which then is
// not installed. Nothing for a language written without spaces between words (Japanese,
// Chinese, Thai, Lao, Khmer, Burmese, Tibetan): its texts are checked only with a dictionary
// chosen by the user.
std::optional<std::string> DictionaryForLanguage(const LanguageCode& language, const std::vector<Dictionary>& installed);

// The Debian package that installs a dictionary of that name: "hunspell-ru" for ru_RU,
// "hunspell-de-de" for de_DE (German, English and Portuguese come per region).
std::string PackageForDictionary(std::string_view name);

// "No spelling dictionary for ru_RU: install hunspell-ru"
std::string MissingDictionaryMessage(std::string_view name);

}  // namespace parlex::spelling
