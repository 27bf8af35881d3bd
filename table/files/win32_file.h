#pragma once
// Internal to the engine's Windows side (platform_win32.cpp, replace_file_win32.cpp).

#include <windows.h>

#include <string>

#include "platform.h"

namespace parlex::detail {

// `path` (UTF-8) in UTF-16 for the wide calls; empty for an empty or ill-formed path.
std::wstring WidePath(const char* path);
inline std::wstring WidePath(const std::string& path) { return WidePath(path.c_str()); }

// `path` made absolute (GetFullPathNameW), in UTF-8; `path` itself when that fails. Some
// calls (ReplaceFileW among them) take a relative name for a folder of its own.
std::string FullPath(const std::string& path);

// The errno value closest to a Windows error code; EIO for one without a match.
int ErrnoOf(unsigned long error);
int LastErrno();

// The status of the open `file`.
int StatusOfOpen(HANDLE file, FileStatus* status);

// ReadWholeFile's door: `*opened` is the regular file at `path`, opened for reading, and
// `*status` its status; or an error code with nothing open.
int OpenForReading(const char* path, HANDLE* opened, FileStatus* status);

}  // namespace parlex::detail
