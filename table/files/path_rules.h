#pragma once
// File-name rules of the open and save commands, on byte strings. '/' separates folders;
// on Windows builds '\\' and ':' do too.

#include <string>
#include <string_view>

namespace parlex {

// The folder remembered for a chosen file: everything in front of the last separator,
// without that separator unless it is the root ("/a/b.lang" -> "/a", "/b.lang" -> "/").
// A name without a separator gives the empty text.
std::string FolderOfPath(std::string_view path);

// `path` with its file name's extension replaced by `extension` (".po"), or with `extension`
// appended when it has none; a dot in a folder name never counts as an extension.
std::string WithExtension(std::string_view path, std::string_view extension);

// Save-as names always end in ".lang": an extension of the file name is replaced,
// otherwise ".lang" is appended; a dot in a folder name never counts as an extension.
std::string ForceLangExtension(std::string_view path);

}  // namespace parlex
