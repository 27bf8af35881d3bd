/*
 * Checks, as pure string work on paths with forward slashes, how the folder part is cut off and
 * how a path is made to end in .lang.
 */
#include "path_rules.h"

#include <gtest/gtest.h>

namespace parlex {
namespace {

// The cut is at the last slash, so "/home/anna/" loses just that slash and keeps anna. A folder
// made of slashes alone is kept whole, as "//" shows.
TEST(PathRules, FolderOfPath) {
    const struct {
        std::string_view path;
        std::string_view folder;
    } cases[] = {
        {"/home/anna/lang/de.lang", "/home/anna/lang"},
        {"/de.lang", "/"},            // the root keeps its separator
        {"de.lang", ""},              // no folder part
        {"", ""},
        {"lang/de.lang", "lang"},
        {"/home/anna/", "/home/anna"},
        {"//de.lang", "//"},
        {"/a.b/de", "/a.b"},
        {"/home/\xC3\xA4nna/de.lang", "/home/\xC3\xA4nna"},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}

// The last dot of the file name starts the extension, so "/x/de.backup.txt" keeps ".backup", and
// the bare dot of "/x/de." is replaced, not doubled.
TEST(PathRules, ForceLangExtension) {
    const struct {
        std::string_view path;
        std::string_view forced;
    } cases[] = {
        {"/x/de", "/x/de.lang"},
        {"/x/de.txt", "/x/de.lang"},
        {"/x/de.lang", "/x/de.lang"},
        {"/x/de.backup.txt", "/x/de.backup.lang"},
        {"/x/de.", "/x/de.lang"},
        {"/x.y/de", "/x.y/de.lang"},  // a dot in a folder name is no extension
        {"de", "de.lang"},
        {"", ".lang"},
    };
    for (const auto& c : cases) EXPECT_EQ(ForceLangExtension(c.path), c.forced) << c.path;
}

}  // namespace
}  // namespace parlex
