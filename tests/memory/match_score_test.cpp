// Scores of source texts against each other, and placeholders renumbered for a shifted match.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "match_score.h"
#include "suggestions.h"

namespace {

using parlex::memory::MatchScore;
using parlex::memory::RenumberPlaceholders;

// Each pair gets a band instead of one score, except where only one value will do: equal texts
// give 100, two empty ones included, and a text against an empty one gives 0. A case-only change
// has to stop at 99, since pretranslate without --min-score fills at 100.
TEST(MatchScore, RanksAlikeTextsByHowMuchDiffers) {
    struct Case {
        const char* a;
        const char* b;
        int least, most;
    } const cases[] = {
        {"Open the file", "Open the file", 100, 100},
        {"", "", 100, 100},
        {"Open the file", "open the file", 95, 99},               // case only: never 100
        {"Open the file", "Open the folder", 60, 85},             // one word of three changed
        {"Could not open the file %s", "Could not read the file %s", 75, 92},
        {"Deleted %1 files", "Deleted %2 files", 90, 99},         // placeholders moved
        {"%s files copied", "Copied %s files", 15, 50},            // words moved
        {"&Open", "Open", 55, 90},                                // an accelerator is a token
        {"Line one\\nLine two", "Line one Line two", 55, 90},     // so is "\n"
        {"ファイルを開く", "ファイルを閉じる", 55, 80},               // CJK without blanks
        {"ファイルを開く", "フォルダを開く", 45, 75},
        {"Open the file", "Quit", 0, 30},
        {"abc", "", 0, 0},
    };
    for (const Case& c : cases) {
        const int score = MatchScore(c.a, c.b);
        EXPECT_GE(score, c.least) << c.a << " / " << c.b;
        EXPECT_LE(score, c.most) << c.a << " / " << c.b;
        // Swapping the texts must not change the score, whichever of them came from the memory.
        EXPECT_EQ(score, MatchScore(c.b, c.a)) << c.a << " / " << c.b;
    }
}

// Checks the order alone, and strictly, so a tie fails. The pairs differ by one capital, by
// now/later, and by Save/Keep plus now/later.
TEST(MatchScore, OneWordChangedScoresBelowCaseOnlyAndAboveTwoWords) {
    const int caseOnly = MatchScore("Save the changes now", "save the changes now");
    const int oneWord = MatchScore("Save the changes now", "Save the changes later");
    const int twoWords = MatchScore("Save the changes now", "Keep the changes later");
    EXPECT_GT(caseOnly, oneWord);
    EXPECT_GT(oneWord, twoWords);
}

TEST(MatchScore, LongTextsScoreWithoutATableOfEveryPair)
{
    std::string a, b;
    for (int i = 0; i < 20000; ++i) {
        a += "word" + std::to_string(i) + " ";
        // Odd words stay and each even one becomes the odd word after it: word0 word1 word2 word3
        // against word1 word1 word3 word3. Half of the positions agree, hence the 40 to 60
        // expected below.
        b += "word" + std::to_string(i % 2 ? i : i + 1) + " ";
    }
    const auto start = std::chrono::steady_clock::now();
    const int score = MatchScore(a, b);
    // 20000 words a side make 400 million pairs of words. Only the first call is timed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));  // the table would take minutes
    EXPECT_GE(score, 40);
    EXPECT_LE(score, 60);
    EXPECT_EQ(MatchScore(a, a), 100);
}

// All replacements have to happen in one pass. With %1 to %2 and %2 to %3, replacing one after the
// other would turn "%1 из %2" into "%3 из %3". The second row shows that numbers are matched by
// name, not by their place in the translation.
TEST(RenumberPlaceholders, OnlyWhereCertain) {
    struct Case {
        const char* memorySource;
        const char* source;
        const char* translation;
        // nullopt means refused; a translation that needs no change still comes back as a string.
        std::optional<std::string> expected;
    } const cases[] = {
        {"Deleted %1 of %2", "Deleted %2 of %3", "Удалено %1 из %2", "Удалено %2 из %3"},
        {"Deleted %1 of %2", "Deleted %2 of %3", "Из %2 удалено %1", "Из %3 удалено %2"},
        {"Open {0}", "Open {name}", "Открыть {0}", "Открыть {name}"},
        {"Same %s", "Same %s", "Тот же %s", "Тот же %s"},
        {"Deleted %1 files", "Removed %2 files", "Удалено %1", std::nullopt},   // a word differs too
        {"%1 and %1", "%1 and %2", "%1 и %1", std::nullopt},                    // one for two
        {"Deleted %1", "Deleted %2", "Удалено %1 из %3", std::nullopt},           // %3 has no match
        {"Deleted %1", "Deleted %2 now", "Удалено %1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenumberPlaceholders(c.memorySource, c.source, c.translation), c.expected) << c.memorySource;
}

TEST(RankSuggestions, ExactFirstSameKeyAboveSameTextThenScoreOneEachTranslation) {
    using parlex::memory::MemoryUnit;
    // The closest unit is not first here, so keeping the input order fails the test. K1 has to
    // beat OTHER by its key, although its last field is 1 against 9.
    std::vector<MemoryUnit> units = {
        {"Open the folder", "Открыть папку", "ru", "K2", "b.lang", 5},
        {"Open the file", "Открыть файл!", "ru", "OTHER", "a.lang", 9},
        {"Open the file", "Открыть файл", "ru", "K1", "a.lang", 1},
        {"Open the file", "Открыть файл", "ru", "K3", "c.lang", 3},  // the same translation again
        {"Quit now", "Выйти", "ru", "K4", "a.lang", 1},               // too far off
    };
    const auto ranked = parlex::memory::RankSuggestions({"Open the file", "K1", "ru", 3}, units);
    // Five units leave three: K1 and K3 merge, and "Quit now" drops out. ASSERT stops here, before
    // the indexes below could run past the end.
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_EQ(ranked[0].translation, "Открыть файл");
    EXPECT_TRUE(ranked[0].sameKey);
    EXPECT_EQ(ranked[0].score, 100);
    // One "!" is enough to keep this apart from K1's translation.
    EXPECT_EQ(ranked[1].translation, "Открыть файл!");
    EXPECT_EQ(ranked[1].score, 100);
    EXPECT_EQ(ranked[2].translation, "Открыть папку");
    EXPECT_LT(ranked[2].score, 100);
}

}  // namespace
