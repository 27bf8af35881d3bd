#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word_diff.h"

namespace {

std::vector<std::u32string> Texts(const std::u32string& text, const std::vector<parlex::TextRange>& ranges) {
    std::vector<std::u32string> texts;
    for (const parlex::TextRange& range : ranges) texts.push_back(text.substr(range.start, range.length));
    return texts;
}

TEST(WordDiffTest, MarksTheWordsEachSideLacks) {
    const struct {
        std::u32string earlier, later;
        std::vector<std::u32string> removed, added;
    } cases[] = {
        {U"", U"", {}, {}},
        {U"Open the file", U"Open the file", {}, {}},
        {U"", U"New text", {}, {U"New text"}},
        {U"Old text", U"", {U"Old text"}, {}},
        {U"Open the file", U"Open a file", {U"the"}, {U"a"}},
        // Two changed words in a row make one range, the blank between them included.
        {U"Save the old file now", U"Save a new file now", {U"the old"}, {U"a new"}},
        {U"Delete the file?", U"Delete the files!", {U"file?"}, {U"files!"}},
        // Only blanks differ: no word changed.
        {U"Open  the\tfile ", U" Open the file", {}, {}},
        {U"a b c d", U"b x d", {U"a", U"c"}, {U"x"}},
        // Words of any script; positions in characters.
        {U"Открыть файл", U"Открыть папку", {U"файл"}, {U"папку"}},
        {U"Open %s now", U"Open %d now", {U"s"}, {U"d"}},
    };
    for (const auto& c : cases) {
        const parlex::WordChanges changes = parlex::CompareWords(c.earlier, c.later);
        EXPECT_EQ(Texts(c.earlier, changes.removed), c.removed) << std::string(c.earlier.begin(), c.earlier.end());
        EXPECT_EQ(Texts(c.later, changes.added), c.added) << std::string(c.later.begin(), c.later.end());
    }
}

// Texts too long to compare word by word: what stands between their common first and last
// words counts as changed, whole, and the comparison stays quick.
TEST(WordDiffTest, LongMiddlesMarkedWhole) {
    std::u32string earlier = U"Start ", later = U"Start ";
    for (int i = 0; i < 3000; ++i) {
        earlier += U"w" + std::u32string(1, static_cast<char32_t>(U'a' + i % 26)) + U" ";
        later += U"v" + std::u32string(1, static_cast<char32_t>(U'a' + i % 26)) + U" ";
    }
    earlier += U"end";
    later += U"end";
    const parlex::WordChanges changes = parlex::CompareWords(earlier, later);
    ASSERT_EQ(changes.removed.size(), 1u);
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.removed.front(), (parlex::TextRange{6, earlier.size() - 6 - 4}));
    EXPECT_EQ(changes.added.front(), (parlex::TextRange{6, later.size() - 6 - 4}));
}

}  // namespace
