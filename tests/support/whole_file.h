#pragma once
// Test support: whole files in and out, byte for byte.

#include <string>
#include <string_view>

namespace parlex::test {

// Replaces the file's content by `bytes` (creating it); throws when that fails.
void WriteAll(const std::string& path, std::string_view bytes);
// The file's bytes; empty for a file that cannot be read.
std::string ReadAll(const std::string& path);

}  // namespace parlex::test
