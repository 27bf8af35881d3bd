#pragma once
// The code pages of the character-set numbers (CodePageNameFor in code_page.h), with Windows'
// number of each, for an implementation on the Windows API.

#include <string_view>

namespace parlex {

// Windows' number of the code page named `name` (as CodePageNameFor gives it); 1252 for a name
// that CodePageNameFor never gives.
unsigned WindowsCodePageNumber(std::string_view name);

}  // namespace parlex
