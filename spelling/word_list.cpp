/*
 * Finds, reads and extends a word list stored as lines of text. Reading and adding both split the
 * bytes with WordsOfBytes, so they agree on what counts as an entry, and AcceptedFrom decodes the
 * entries into the characters that AcceptedWords compares. An addition that writes replaces the
 * whole file with the words it has read and the new one, so lines the split leaves out are not
 * carried over.
 */
#include "word_list.h"

#include <algorithm>

#include "language_file.h"
#include "replace_file.h"
#include "utf8.h"

namespace parlex::spelling {
namespace {

std::vector<std::string> WordsOfBytes(std::string_view bytes) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < bytes.size();) {
        // When no line feed follows, min turns npos into the end of the bytes, so an unterminated
        // last line still counts.
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
        if (!line.empty() && IsValidUtf8(line)) words.emplace_back(line);
    }
    return words;
}

std::u32string Characters(std::string_view utf8) {
    std::u32string characters;
    for (std::size_t at = 0; at < utf8.size();) characters += ReadCodePoint(utf8, at);
    return characters;
}

}  // namespace

std::string WordListPath(std::string_view destinationPath, std::string_view name) {
    // The slash stays with the folder: "po/de.txt" and "de_DE" give "po/.parlex-words-de_DE.txt";
    // a path without a slash gives the bare file name.
    const std::size_t slash = destinationPath.find_last_of('/');
    const std::string folder = slash == std::string_view::npos ? std::string() : std::string(destinationPath.substr(0, slash + 1));
    return folder + ".parlex-words-" + std::string(name) + ".txt";
}

IoResult ReadWordList(const std::string& path, std::vector<std::string>& words) {
    FileRead read = ReadSaveTarget(path);
    // Cleared before the result is looked at, so a failed read does not leave an earlier list's
    // words with the caller.
    words.clear();
    if (!read.result.ok()) return read.result;
    words = WordsOfBytes(read.bytes);
    return {};
}

AcceptedWords AcceptedFrom(const std::vector<std::string>& words) {
    AcceptedWords accepted;
    for (const std::string& word : words) accepted.Add(Characters(word));
    return accepted;
}

IoResult AddToWordList(const std::string& path, std::string_view word) {
    // A line break inside would make two entries of one word, and invalid UTF-8 would be dropped
    // at the next read.
    if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos || !IsValidUtf8(word))
        return IoResult::Failure("cannot add \"" + std::string(word) + "\" to " + path + ": not one word");
    FileRead read = ReadSaveTarget(path);
    if (!read.result.ok()) return read.result;
    std::vector<std::string> words = WordsOfBytes(read.bytes);
    if (std::find(words.begin(), words.end(), word) != words.end()) return {};
    words.emplace_back(word);
    std::sort(words.begin(), words.end());
    // unique removes only equal neighbours, so the sort has to come first.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // The identity comes from the same read as the words, which ties the write to the state of the
    // file they were taken from.
    return ReplaceFile(path, &read.identity, [&](SaveSink& sink) {
               for (const std::string& each : words) {
                   sink.Append(each);
                   sink.Append("\n");
               }
           }, "cannot write " + path).result;
}

}  // namespace parlex::spelling
