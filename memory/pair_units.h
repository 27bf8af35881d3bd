#pragma once
// What a language pair gives the memory: a unit for each translated entry, and which files
// beside a source file are its translations.

#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "io_result.h"
#include "language_code.h"
#include "memory_store.h"
#include "translation_table.h"

namespace parlex::memory {

// A unit for each visible row of `table` with a key, a source text and a translation, other
// than the INTL_ rows, in row order: the texts decoded to UTF-8 from their columns' code
// pages (the key from the source's), `language` and `origin` as given.
std::vector<MemoryUnit> UnitsOfPair(const TranslationTable& table, const CodePage& sourcePage,
                                    const CodePage& destinationPage, std::string_view language, std::string_view origin);

// A source file and a destination file read as the export reads them: the source's entries,
// the translations of the destination's "Quillon" section merged in by key.
struct PairRead {
    IoResult result;
    TranslationTable table;
    int sourceCharset = 0;
    int destinationCharset = 0;
};
PairRead ReadPair(const std::string& sourcePath, const std::string& destinationPath);

struct TranslationFile {
    std::string path;
    LanguageCode language;
};

// The .lang files in the folder of `sourcePath` whose names are its name with another
// language code ("git-ru.lang" and "git-ko.lang" beside "git-en.lang"; "app_de.lang" beside
// "app.lang"), by path. A source whose name has a code is not among them.
std::vector<TranslationFile> TranslationsBeside(const std::string& sourcePath);

// The language tag written as the memory keeps it: the language in lower case, a region of
// two letters in upper case, a script of four with its first letter so, joined by '-'
// ("pt_br" gives "pt-BR", "zh_hant" "zh-Hant").
std::string NormalLanguage(std::string_view tag);

}  // namespace parlex::memory
