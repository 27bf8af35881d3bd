#pragma once
// Glossary files (glossary.h) as parlex-cli --glossary and the window read them: ".csv" as
// ReadCsvGlossary reads it; ".tbx" (TermBase eXchange, TBX 2's termEntry/langSet/tig and
// TBX 3's conceptEntry/langSec/termSec alike): in each entry the terms of the source language
// (the root's xml:lang, else the entry's first language) are source terms, the terms of every
// other language their translations, and a note or definition of the entry its note.

#include <string>
#include <string_view>

#include "glossary.h"
#include "io_result.h"

namespace parlex::exchange {

IoResult ReadTbxGlossary(std::string_view bytes, Glossary& glossary);

// The file at `path`, by its extension (case ignored); another extension fails. A failure's
// message names the file, and the line where the file tells it.
IoResult ReadGlossaryFile(const std::string& path, Glossary& glossary);

}  // namespace parlex::exchange
