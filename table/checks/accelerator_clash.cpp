/*
 * Finds rows whose translations mark the same letter within one group of keys. Build gives each
 * row a membership made of its group and folded letter, and Update renews one row's membership
 * after a change and names the rows whose findings may differ. The row checks made by MakeRowCheck
 * hold no memberships of their own: they look a row up in the shared RowGroups and word the
 * finding. Build therefore has to run before rows are checked, and the table it was given must
 * stay alive, since only its address is kept.
 */
#include "accelerator_clash.h"

#include <vector>

#include "accelerator_marks.h"
#include "case_fold.h"
#include "line_pieces.h"
#include "parallel.h"
#include "row_groups.h"
#include "text_checks.h"

namespace parlex {

// A listed key never reaches the pattern. With ^(MENU_[A-Z]+)_ the unlisted key "MENU_FILE_OPEN"
// gives "MENU_FILE". A pattern without a capture leaves match.size() at 1 and so names no group.
std::optional<std::string> AcceleratorGroups::GroupOf(std::string_view key) const {
    if (const auto listed = listed_.find(key); listed != listed_.end()) return listed->second;
    if (!pattern_ || key.size() > kLongestPatternKey) return std::nullopt;
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(key.begin(), key.end(), match, *pattern_) || match.size() < 2 || match.length(1) == 0)
        return std::nullopt;
    return match.str(1);
}

namespace {

class AcceleratorClashCheck;

class ClashRowCheck : public RowCheck {
public:
    explicit ClashRowCheck(const AcceleratorClashCheck& check) : check_(check) {}
    void Check(const RowTexts& texts, std::vector<Finding>& findings) override;

private:
    // A reference, so the table-wide check must outlive the row checks it makes.
    const AcceleratorClashCheck& check_;
    // Kept between calls to reuse their memory; Check writes to both, so one object must not serve
    // two threads at once.
    std::vector<int> others_;
    DecodedText scratch_;
};

class AcceleratorClashCheck : public TableWideCheck {
public:
    AcceleratorClashCheck(const CodePage& sourcePage, const CodePage& destinationPage, AcceleratorGroups groups)
        : sourceCharacters_(CodePageCharacters::Of(sourcePage)),
          destinationCharacters_(CodePageCharacters::Of(destinationPage)),
          groups_(std::move(groups)) {}

    void Build(const TranslationTable& table) override {
        table_ = &table;
        const int rows = table.RowCount();
        clashes_.Reset(rows);
        // Row 0 takes no part, so a table of one row has nothing to compare. The groups were reset
        // above, so no membership of an earlier table survives this return.
        if (rows <= 1 || groups_.Empty()) return;
        const auto count = static_cast<std::size_t>(rows - 1);
        // One slot per row, with row 1 in slot 0. Each worker writes only the slots of its own
        // share, so no lock is needed, and the shared groups are filled after the workers are
        // done.
        std::vector<std::optional<RowGroups::Member>> members(count);
        const std::size_t workers = std::min(WorkerCount(count * 64), count);
        ParallelFor(workers, [&](std::size_t share) {
            DecodedText scratch;
            for (std::size_t i = ShareBegin(count, share, workers), end = ShareBegin(count, share + 1, workers);
                 i < end; ++i)
                members[i] = MemberOf(static_cast<int>(i) + 1, scratch);
        });
        clashes_.PlaceAll(1, members);
    }

    void Update(int row, std::vector<int>& touched) override {
        if (!table_) return;
        const auto touch = [&](int other) { touched.push_back(other); };
        // The order matters: the old group is visited before Place moves the row, and the new one
        // after. When "&Datei" becomes "D&atei", the rows marking D may lose a clash and those
        // marking A may gain one. A row can be listed twice if the group stays the same.
        clashes_.ForEachInGroup(row, touch);
        DecodedText scratch;
        clashes_.Place(row, groups_.Empty() ? std::nullopt : MemberOf(row, scratch));
        clashes_.ForEachInGroup(row, touch);
        touched.push_back(row);
    }

    std::unique_ptr<RowCheck> MakeRowCheck() const override { return std::make_unique<ClashRowCheck>(*this); }

    const TranslationTable& Table() const { return *table_; }
    const RowGroups& Clashes() const { return clashes_; }
    const CodePageCharacters& SourceCharacters() const { return *sourceCharacters_; }

private:
    // The group is the group's name and the folded letter behind a zero byte.
    std::optional<RowGroups::Member> MemberOf(int row, DecodedText& scratch) const {
        if (row < 1 || row >= table_->RowCount() || table_->IsIntlEntry(row)) return std::nullopt;
        const std::string_view translation = table_->Cell(DestinationColumn, row);
        // A cheap byte search that spares translations without '&' the group's pattern and the
        // decoding.
        if (translation.find('&') == std::string_view::npos) return std::nullopt;
        const std::string_view key = table_->Cell(KeyColumn, row);
        std::optional<std::string> group = groups_.GroupOf(key);
        if (!group) return std::nullopt;
        destinationCharacters_->Decode(translation, scratch);
        const std::size_t mark = NextAcceleratorMark(scratch.characters);
        if (mark == std::u32string::npos) return std::nullopt;
        // mark + 1 is within the text, because NextAcceleratorMark returns only an '&' that has a
        // character after it.
        const char32_t letter = FoldCase(scratch.characters[mark + 1]);
        group->push_back('\0');
        // The letter's bytes go in at a fixed size: "MENU_FILE" with one letter makes 9 + 1 + 4 =
        // 14 bytes to hash.
        group->append(reinterpret_cast<const char*>(&letter), sizeof letter);
        // The key's hash goes along so that rows of the same key can be told from real rivals.
        return RowGroups::Member{detail::HashBytes(*group), detail::HashBytes(key)};
    }

    std::shared_ptr<const CodePageCharacters> sourceCharacters_;
    std::shared_ptr<const CodePageCharacters> destinationCharacters_;
    AcceleratorGroups groups_;
    const TranslationTable* table_ = nullptr;
    RowGroups clashes_;
};

void ClashRowCheck::Check(const RowTexts& texts, std::vector<Finding>& findings) {
    check_.Clashes().Others(texts.row, others_);
    if (others_.empty()) return;
    const std::size_t mark = NextAcceleratorMark(texts.translationCharacters);
    if (mark == std::u32string_view::npos) return;
    // The letter is shown as this row writes it, not folded: "&Datei" reports "&D" even when the
    // other row has "&drucken".
    findings.push_back({CheckKind::AcceleratorClash,
                        "&" + ToUtf8(texts.translationCharacters.substr(mark + 1, 1)) + " is also the accelerator of " +
                            KeysForDetail(check_.Table(), others_, check_.SourceCharacters(), scratch_),
                        others_});
}

}  // namespace

std::unique_ptr<TableWideCheck> MakeAcceleratorClashCheck(const CodePage& sourcePage, const CodePage& destinationPage,
                                                          AcceleratorGroups groups) {
    return std::make_unique<AcceleratorClashCheck>(sourcePage, destinationPage, std::move(groups));
}

}  // namespace parlex
