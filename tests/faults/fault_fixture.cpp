/*
 * Turns a folder or a translation table into plain values that compare with ==, so a test can take
 * one before an operation and one after it. It also fills the table such a test starts from and
 * builds the messages expected for a system error.
 */
#include "fault_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

namespace parlex::faults {

FolderSnapshot SnapshotFolder(const fs::path& folder) {
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        const std::string path = entry.path().string();
        // lstat describes a link itself, so a dangling one is still recorded; an entry that cannot
        // be examined is left out.
        if (::lstat(path.c_str(), &st) != 0) continue;
        std::string description = std::to_string(st.st_mode);
        if (S_ISLNK(st.st_mode)) description += " -> " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(st.st_mode)) description += " " + ReadAll(path);
        snapshot[fs::relative(entry.path(), folder).string()] = description;
    }
    return snapshot;
}

std::string DescribeTable(const TranslationTable& table) {
    std::string text = "rows " + std::to_string(table.RowCount()) + "\n";
    for (int row = 0; row < table.StoredRowCount(); ++row)
        for (int column = 0; column < TranslationTable::kColumnCount; ++column)
            text.append(std::to_string(row)).append(",").append(std::to_string(column)).append("=")
                .append(table.Cell(column, row)).append("\n");
    return text;
}

void FillWithEarlierRead(TranslationTable& table) {
    const char* const rows[][3] = {{"Title", "Tally", "Tally"}, {"Open", "&Open", "\xD6&ffnen"},
                                   {"INTL_FONT", "Tahoma", "Arial"}, {"Hidden", "was row 4", "war Zeile 4"}};
    for (int row = 1; row <= 4; ++row)
        for (int column = 0; column < TranslationTable::kColumnCount; ++column)
            table.SetCell(column, row, rows[row - 1][column]);
    // The cells went into rows 1 to 4, while a count of 4 covers rows 0 to 3, so row 4 stays
    // stored but hidden.
    table.SetRowCount(4);
}

std::string WriteFailure(const std::string& path, int error) {
    return "nach " + path + " kann nicht geschrieben werden\n" + std::strerror(error);
}

std::string ReadFailure(const std::string& path, int error) {
    return "cannot read " + path + "\n" + std::strerror(error);
}

}  // namespace parlex::faults
