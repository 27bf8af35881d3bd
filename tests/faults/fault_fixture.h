#pragma once
// Real files and real system errors for the fault tests: the shared test support (a scratch
// folder, a child process that runs as an unprivileged user or under limits) and snapshots
// that show a failed operation changed nothing.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "child_process.h"
#include "temp_folder.h"
#include "translation_table.h"
#include "whole_file.h"

namespace parlex::faults {

namespace fs = std::filesystem;

using test::ChildLimits;
using test::ChildOutcome;
using test::HandToChild;
using test::kUnprivilegedId;
using test::RunInChild;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// Every entry below a folder: kind, permission bits, content or link target.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot SnapshotFolder(const fs::path& folder);

// Row count and every stored cell, hidden rows included, as one comparable text.
std::string DescribeTable(const TranslationTable& table);

// A table as a file read earlier leaves it: entries, translations and hidden rows.
void FillWithEarlierRead(TranslationTable& table);

// "nach <path> kann nicht geschrieben werden" and the system's text for `error`.
std::string WriteFailure(const std::string& path, int error);
// "cannot read <path>" and the system's text for `error`.
std::string ReadFailure(const std::string& path, int error);

}  // namespace parlex::faults
