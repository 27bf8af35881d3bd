#pragma once
// A project's own words for a dictionary: a file ".parlex-words-NAME.txt" in the destination
// file's folder, one UTF-8 word a line, sorted, so that it can be committed with the language
// files and read by the window and the batch tool alike.

#include <string>
#include <string_view>
#include <vector>

#include "io_result.h"
#include "spelling_words.h"

namespace parlex::spelling {

// The list of dictionary `name` (IsDictionaryName) beside `destinationPath`.
std::string WordListPath(std::string_view destinationPath, std::string_view name);

// The words of the list at `path`, each line without blanks at its ends, empty lines and
// lines of invalid UTF-8 left out. A list that does not exist has no words; any other failure
// to read it is the result ("cannot read PATH").
IoResult ReadWordList(const std::string& path, std::vector<std::string>& words);

// The words of `words` (UTF-8) as AcceptedWords.
AcceptedWords AcceptedFrom(const std::vector<std::string>& words);

// Adds `word` (UTF-8, one line) to the list at `path`, creating it: read, sorted with the
// word, written back through the engine's file layer, which refuses to overwrite a change
// another program made meanwhile. A word already there changes nothing.
IoResult AddToWordList(const std::string& path, std::string_view word);

}  // namespace parlex::spelling
