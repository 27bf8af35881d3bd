#pragma once
// A pair read for parlex-cli check and stats: SOURCE into rows 1..N, DEST merged into them and
// kept as entries, each file with the code page of its own INTL_CHARSET (as export reads them).

#include <cstddef>
#include <memory>
#include <string>

#include "code_page.h"
#include "file_entries.h"
#include "io_result.h"
#include "language_file.h"
#include "metadata.h"
#include "translation_table.h"

namespace parlex::cli {

struct CheckedPair {
    TranslationTable table;
    FileEntries destination;  // empty when read without them, and destinationCharset default
    MergeStats merge;
    std::size_t inputBytes = 0;  // of both files
    int sourceCharset = kDefaultCharset;
    int destinationCharset = kDefaultCharset;
    std::unique_ptr<CodePage> sourcePage;
    std::unique_ptr<CodePage> destinationPage;
};

// DEST is read in the background while SOURCE is, and its entries are gathered there from a
// copy of its bytes while the table merges them (unless `withEntries` is false, for a count
// that needs the table alone). A failure to read either file is the result.
IoResult ReadCheckedPair(const std::string& sourcePath, const std::string& destPath, CheckedPair& pair,
                         bool withEntries = true);

}  // namespace parlex::cli
