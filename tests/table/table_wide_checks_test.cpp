/*
 * Tests the findings that depend on several rows of a translation table at once: one source
 * translated in different ways, one translation standing for different sources, and accelerator
 * letters shared within a group. A test fills a small table with Rows, has a TableWideCheck Build
 * itself from it, and reads the outcome through FindingsOfKind, which makes a row check from the
 * built check and runs a RowChecker over the rows. Build comes before any row check is made, and
 * after an edit Update has to follow the changed cell. RowGroups, which keeps rows by group, is
 * also tested directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "accelerator_clash.h"
#include "code_page.h"
#include "consistency_checks.h"
#include "row_groups.h"
#include "translation_checks.h"

namespace parlex {
namespace {

// Charset numbers as MakeCodePage takes them, not code page numbers: CP1251 is asked for as 204.
constexpr int kCp1252 = 1, kCp1251 = 204;

struct Row {
    std::string_view key, source, translation;
};

// Numbers the entries from 1 and leaves row 0 unfilled. The row count includes row 0, so five
// entries give a count of 6, and an empty list gives 1.
TranslationTable Rows(std::initializer_list<Row> rows) {
    TranslationTable table;
    int row = 0;
    for (const Row& r : rows) {
        ++row;
        table.SetCell(KeyColumn, row, r.key);
        table.SetCell(SourceColumn, row, r.source);
        table.SetCell(DestinationColumn, row, r.translation);
    }
    table.SetRowCount(row + 1);
    return table;
}

// What a checker with `check` added finds of `kind`: "row: detail" a line, with the related rows.
struct Found {
    int row;
    std::string detail;
    std::vector<int> related;
    // Compares the row, the detail and the related rows, so an expected list also fixes the order
    // of the related rows.
    bool operator==(const Found&) const = default;
    // Lets a failed comparison print a finding readably, such as "1: text [ 2 ]".
    friend std::ostream& operator<<(std::ostream& out, const Found& found) {
        out << found.row << ": " << found.detail << " [";
        for (const int other : found.related) out << " " << other;
        return out << " ]";
    }
};

// Expects a check that has already been built from this table. The charset should be the one the
// check was made with, as Clashes ensures by handing on its own.
std::vector<Found> FindingsOfKind(const TranslationTable& table, const TableWideCheck& check, CheckKind kind,
                                  int charset = kCp1252) {
    const auto page = MakeCodePage(charset);
    RowChecker checker(*page, *page, charset);
    const std::unique_ptr<RowCheck> rowCheck = check.MakeRowCheck();
    // The checker gets a bare pointer: rowCheck keeps the ownership and outlives the loop below.
    checker.AddCheck(rowCheck.get());
    std::vector<Found> found;
    for (int row = 1; row < table.RowCount(); ++row) {
        // A fresh list for each row, so that one row's findings cannot be counted again under the
        // next.
        std::vector<Finding> findings;
        checker.Check(table, row, findings);
        for (const Finding& finding : findings)
            if (finding.kind == kind) found.push_back({row, finding.detail, finding.relatedRows});
    }
    return found;
}

std::unique_ptr<TableWideCheck> Consistency(const TranslationTable& table, bool allTexts, int charset = kCp1252) {
    const auto page = MakeCodePage(charset);
    std::unique_ptr<TableWideCheck> check = MakeConsistencyCheck(*page, *page, allTexts);
    // Update is later given a row number but no table, so the check stays tied to the table handed
    // to Build here.
    check->Build(table);
    return check;
}

TEST(ConsistencyChecks, OneSourceTranslatedTwoWays) {
    const TranslationTable table = Rows({{"OK_CANCEL", "Cancel", "Abbrechen"},
                                         {"DLG_CANCEL", "Cancel", "Stornieren"},
                                         {"WIZ_CANCEL", "Cancel", "Abbrechen"},
                                         {"INTL_FONT", "Cancel", "Arial"},
                                         {"EMPTY", "Cancel", ""}});
    // Row 4 is absent although "Arial" differs from the rest, and so is row 5 with its empty
    // translation; neither is named as a related row. Row 2 names row 1 alone, because row 3
    // repeats "Abbrechen" and a text is named once, by its first row.
    const std::vector<Found> expected{
        {1, "the same source text is translated \"Stornieren\" in DLG_CANCEL", {2}},
        {2, "the same source text is translated \"Abbrechen\" in OK_CANCEL", {1}},
        {3, "the same source text is translated \"Stornieren\" in DLG_CANCEL", {2}}};
    EXPECT_EQ(FindingsOfKind(table, *Consistency(table, true), CheckKind::Inconsistent), expected);
    // One word takes no part by default; three words do.
    EXPECT_TRUE(FindingsOfKind(table, *Consistency(table, false), CheckKind::Inconsistent).empty());
    const TranslationTable longer = Rows({{"A", "Save the file", "Datei speichern"}, {"B", "Save the file", "Speichere die Datei"}});
    EXPECT_EQ(FindingsOfKind(longer, *Consistency(longer, false), CheckKind::Inconsistent).size(), 2u);
}

TEST(ConsistencyChecks, TwoSourcesTranslatedOneWay) {
    const TranslationTable table = Rows({{"A", "Close the window", "Das Fenster schliessen"},
                                         {"B", "Close this window", "Das Fenster schliessen"},
                                         {"C", "Close the window", "Das Fenster schliessen"},
                                         {"D", "Quit", "Ende"},
                                         {"E", "Exit", "Ende"}});
    // Rows 1 and 3 share their source as well as their translation, so they do not report each
    // other; both point at row 2. Rows 4 and 5 hold one-word texts and stay out while allTexts is
    // false.
    const std::vector<Found> expected{
        {1, "the same translation stands for \"Close this window\" in B", {2}},
        {2, "the same translation stands for \"Close the window\" in A", {1}},
        {3, "the same translation stands for \"Close this window\" in B", {2}}};
    EXPECT_EQ(FindingsOfKind(table, *Consistency(table, false), CheckKind::SameTranslation), expected);
    // With one-word texts taken in, "Quit" and "Exit" share "Ende": three findings and two more
    // make five.
    EXPECT_EQ(FindingsOfKind(table, *Consistency(table, true), CheckKind::SameTranslation).size(), 5u);
    EXPECT_TRUE(FindingsOfKind(table, *Consistency(table, false), CheckKind::Inconsistent).empty());
}

TEST(ConsistencyChecks, NamesAtMostThreeOtherTextsEachOnce) {
    const TranslationTable table = Rows({{"K1", "Cancel", "a"}, {"K2", "Cancel", "b"}, {"K3", "Cancel", "b"},
                                         {"K4", "Cancel", "c"}, {"K5", "Cancel", "d"}, {"K6", "Cancel", "e"}});
    const std::vector<Found> found = FindingsOfKind(table, *Consistency(table, true), CheckKind::Inconsistent);
    ASSERT_EQ(found.size(), 6u);
    // Row 1 holds "a". Row 3 is passed over as a second "b", and row 6 with "e" falls to the limit
    // of three.
    EXPECT_EQ(found[0].related, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(found[2].related, (std::vector<int>{1, 4, 5}));  // K2's "b" is its own text
    EXPECT_EQ(found[5].related, (std::vector<int>{1, 2, 4}));
}

// After any edit, Update leaves the check as a Build of the edited table would, and the rows
// it tells include every row whose findings changed.
TEST(ConsistencyChecks, UpdatedAsABuildOfTheEditedTable) {
    TranslationTable table = Rows({{"A", "Cancel", "Abbrechen"}, {"B", "Cancel", "Abbrechen"}, {"C", "Quit", "Ende"},
                                   {"D", "Cancel", "Abbrechen"}, {"E", "Exit", "Beenden"}});
    const std::unique_ptr<TableWideCheck> updated = Consistency(table, true);
    struct Edit {
        int column, row;
        std::string_view text;
    };
    // The edits add up, and the check is compared after each one. They split a group, empty a
    // translation, move a row to another source, make two sources share "Ende", fill the emptied
    // cell again, and bring back an earlier text.
    const std::vector<Edit> edits{{DestinationColumn, 2, "Stornieren"}, {DestinationColumn, 4, ""},
                                  {SourceColumn, 3, "Cancel"},          {DestinationColumn, 5, "Ende"},
                                  {DestinationColumn, 4, "Abbrechen"},  {SourceColumn, 1, "Exit"},
                                  {DestinationColumn, 2, "Abbrechen"}};
    for (const Edit& edit : edits) {
        const auto before = [&](CheckKind kind) { return FindingsOfKind(table, *updated, kind); };
        // Taken before the cell changes, because the lambda reads the table and the check as they
        // stand when it is called.
        const std::vector<Found> inconsistentBefore = before(CheckKind::Inconsistent), sameBefore = before(CheckKind::SameTranslation);
        // The cell changes before Update is called, which has to find the new text in the table.
        table.SetCell(edit.column, edit.row, edit.text);
        std::vector<int> touched;
        updated->Update(edit.row, touched);
        for (const CheckKind kind : {CheckKind::Inconsistent, CheckKind::SameTranslation}) {
            const std::vector<Found> now = FindingsOfKind(table, *updated, kind);
            EXPECT_EQ(now, FindingsOfKind(table, *Consistency(table, true), kind)) << "after row " << edit.row;
            const std::vector<Found>& was = kind == CheckKind::Inconsistent ? inconsistentBefore : sameBefore;
            for (int row = 1; row < table.RowCount(); ++row) {
                const auto of = [row](const std::vector<Found>& all) {
                    std::vector<Found> mine;
                    std::copy_if(all.begin(), all.end(), std::back_inserter(mine), [row](const Found& f) { return f.row == row; });
                    return mine;
                };
                // The test goes one way: a row whose findings changed must be in touched, but a
                // row told without a change is accepted.
                if (of(was) != of(now)) {
                    EXPECT_NE(std::find(touched.begin(), touched.end(), row), touched.end()) << "row " << row;
                }
            }
        }
    }
}

TEST(RowGroups, RowsPlacedInAnyOrderKeepRowOrder) {
    RowGroups groups;
    groups.Reset(8);
    // The rows share group 1, and the second value differs from row to row.
    for (const int row : {5, 2, 7, 3}) groups.Place(row, RowGroups::Member{1, static_cast<std::uint64_t>(row)});
    std::vector<int> members;
    // The argument is a row, not a group number: row 7 stands for its group and is visited too,
    // unlike in Others.
    groups.ForEachInGroup(7, [&](int row) { members.push_back(row); });
    EXPECT_EQ(members, (std::vector<int>{2, 3, 5, 7}));
    std::vector<int> others;
    groups.Others(2, others);
    EXPECT_EQ(others, (std::vector<int>{3, 5, 7}));
    // Placing a row with no member takes it out of its group.
    groups.Place(3, std::nullopt);
    groups.Others(2, others);
    EXPECT_EQ(others, (std::vector<int>{5, 7}));
    // The list still held 5 and 7 from the call before, so an empty result also shows that Others
    // replaces what it is given.
    groups.Others(3, others);
    EXPECT_TRUE(others.empty());
}

std::vector<Found> Clashes(const TranslationTable& table, AcceleratorGroups groups, int charset = kCp1252) {
    const auto page = MakeCodePage(charset);
    const std::unique_ptr<TableWideCheck> check = MakeAcceleratorClashCheck(*page, *page, std::move(groups));
    check->Build(table);
    return FindingsOfKind(table, *check, CheckKind::AcceleratorClash, charset);
}

// The first capture of the pattern names the group: "^(MENU_[A-Z]+)_" puts MENU_FILE_OPEN into
// MENU_FILE.
AcceleratorGroups ByPattern(const char* pattern) {
    AcceleratorGroups groups;
    groups.SetPattern(std::regex(pattern));
    return groups;
}

TEST(AcceleratorClash, OneLetterInOneGroup) {
    const TranslationTable table = Rows({{"MENU_FILE_OPEN", "&File", "&Datei"},
                                         {"MENU_FILE_PRINT", "&Print", "&drucken"},
                                         {"MENU_FILE_SAVE", "&Save", "&Speichern"},
                                         {"MENU_EDIT_DELETE", "&Delete", "&Delete"},
                                         {"MENU_FILE_QUOTE", "Fish && Chips", "D&&D"},
                                         {"MENU_FILE_OPEN", "&File", "&Datei"},
                                         {"TOOLTIP", "&Do", "&Do"}});
    // Rows 1 and 6 have the same key and texts and do not report each other. The case of the
    // letter is ignored in comparing, but the message shows it as the row has it. Row 4 uses D in
    // another group, row 7 matches no group, and the doubled ampersand in row 5 makes no
    // accelerator.
    const std::vector<Found> expected{{1, "&D is also the accelerator of MENU_FILE_PRINT", {2}},
                                      {2, "&d is also the accelerator of MENU_FILE_OPEN", {1}},
                                      {6, "&D is also the accelerator of MENU_FILE_PRINT", {2}}};
    EXPECT_EQ(Clashes(table, ByPattern("^(MENU_[A-Z]+)_")), expected);
    EXPECT_TRUE(Clashes(table, AcceleratorGroups()).empty());
    EXPECT_TRUE(Clashes(table, ByPattern("^MENU_")).empty());  // no capture: no group

    // Listed keys get their group by name, without a pattern. Rows 1, 2 and 6 also use D but are
    // not listed, so they do not clash.
    AcceleratorGroups listed;
    listed.SetListed({{"MENU_EDIT_DELETE", "main"}, {"TOOLTIP", "main"}});
    EXPECT_EQ(Clashes(table, std::move(listed)),
              (std::vector<Found>{{4, "&D is also the accelerator of TOOLTIP", {7}},
                                  {7, "&D is also the accelerator of MENU_EDIT_DELETE", {4}}}));
}

TEST(AcceleratorClash, APatternIsNotTriedOnAVeryLongKey) {
    const std::string longKey = "MENU_" + std::string(1 << 20, 'A') + "_X";
    // The prefix has 5 characters and the ending 2, so with kLongestPatternKey - 7 letters between
    // them the key is exactly as long as the limit allows.
    const std::string borderKey = "MENU_" + std::string(AcceleratorGroups::kLongestPatternKey - 7, 'A') + "_X";
    const TranslationTable table = Rows({{"MENU_A_OPEN", "&File", "&Datei"}, {longKey, "&Print", "&Drucken"},
                                         {borderKey, "&Do", "&Dok"}});
    const std::vector<Found> found = Clashes(table, ByPattern("^(MENU_[A-Z]+)_"));
    ASSERT_EQ(found.size(), 0u);  // the border key's group is its own
    const AcceleratorGroups groups = ByPattern("^(MENU_[A-Z]+)_");
    // Cutting off the two characters "_X" leaves what the pattern captures, so a key at the limit
    // is still matched.
    EXPECT_EQ(groups.GroupOf(borderKey), borderKey.substr(0, borderKey.size() - 2));
    EXPECT_FALSE(groups.GroupOf(longKey));
}

TEST(AcceleratorClash, LettersFoldedInTheCodePage) {
    // "&Файл" and "&файлы" in CP1251: capital and small ef.
    const TranslationTable table = Rows({{"M_A", "&File", "&\xD4\xE0\xE9\xEB"}, {"M_B", "&Files", "&\xF4\xE0\xE9\xEB\xFB"}});
    const std::vector<Found> found = Clashes(table, ByPattern("^(M)_"), kCp1251);
    ASSERT_EQ(found.size(), 2u);
    // The cells hold CP1251 bytes but the detail is UTF-8: byte D4 comes out as D0 A4, the capital
    // ef of row 1.
    EXPECT_EQ(found[0].detail, "&\xD0\xA4 is also the accelerator of M_B");
}

}  // namespace
}  // namespace parlex
