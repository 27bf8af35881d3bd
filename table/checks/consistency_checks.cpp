/*
 * Puts each row of the table into up to two groups, one of rows sharing its source text and one of
 * rows sharing its translation, and reports a group that holds different texts on the other side.
 * A membership is a pair of hashes: the first picks the group, the second is the value compared
 * within it. Build must run first, as it stores the table and fills both groupings; Update then
 * moves one row and lists the rows whose findings may change. Row checks read these groupings by
 * reference, so they must not change while a row check runs.
 */
#include "consistency_checks.h"

#include <optional>
#include <utility>

#include "key_hash.h"
#include "line_pieces.h"
#include "parallel.h"
#include "row_groups.h"
#include "text_checks.h"
#include "word_count.h"

namespace parlex {
namespace {

constexpr std::size_t kFewestWords = 3;

// An unset member keeps the row out of that grouping. The two are decided apart, so a row with a
// long source and a one-word translation can be in the first only.
struct Memberships {
    std::optional<RowGroups::Member> bySource;
    std::optional<RowGroups::Member> byTranslation;
};

class ConsistencyCheck;

// Its buffers are reused from row to row, so threads must not share an instance. The check it
// refers to must outlive it.
class ConsistencyRowCheck : public RowCheck {
public:
    explicit ConsistencyRowCheck(const ConsistencyCheck& check) : check_(check) {}
    void Check(const RowTexts& texts, std::vector<Finding>& findings) override;

private:
    const ConsistencyCheck& check_;
    std::vector<int> others_;
    DecodedText scratch_;
};

class ConsistencyCheck : public TableWideCheck {
public:
    ConsistencyCheck(const CodePage& sourcePage, const CodePage& destinationPage, bool allTexts)
        : sourceCharacters_(CodePageCharacters::Of(sourcePage)),
          destinationCharacters_(CodePageCharacters::Of(destinationPage)),
          allTexts_(allTexts) {}

    void Build(const TranslationTable& table) override {
        table_ = &table;
        const int rows = table.RowCount();
        bySource_.Reset(rows);
        byTranslation_.Reset(rows);
        // Row 0 takes no part, so one row leaves nothing to compare. The resets above come first
        // so that groups of an earlier table are gone even then.
        if (rows <= 1) return;
        const auto count = static_cast<std::size_t>(rows - 1);
        std::vector<std::optional<RowGroups::Member>> bySource(count), byTranslation(count);
        const std::size_t workers = std::min(WorkerCount(count * 64), count);
        // Each worker writes only the elements of its own range and decodes into its own scratch,
        // so no lock is needed.
        ParallelFor(workers, [&](std::size_t share) {
            DecodedText scratch;
            for (std::size_t i = ShareBegin(count, share, workers), end = ShareBegin(count, share + 1, workers);
                 i < end; ++i) {
                const Memberships memberships = MembershipsOf(static_cast<int>(i) + 1, scratch);
                bySource[i] = memberships.bySource;
                byTranslation[i] = memberships.byTranslation;
            }
        });
        // Element 0 stands for row 1, hence the first row given here.
        bySource_.PlaceAll(1, bySource);
        byTranslation_.PlaceAll(1, byTranslation);
    }

    void Update(int row, std::vector<int>& touched) override {
        if (!table_) return;
        const auto touch = [&](int other) { touched.push_back(other); };
        // The old group must be visited before Place moves the row: if row 5 leaves a group of
        // rows 2 and 5, row 2 may lose its finding and must be checked again.
        bySource_.ForEachInGroup(row, touch);
        byTranslation_.ForEachInGroup(row, touch);
        DecodedText scratch;
        const Memberships now = MembershipsOf(row, scratch);
        bySource_.Place(row, now.bySource);
        byTranslation_.Place(row, now.byTranslation);
        bySource_.ForEachInGroup(row, touch);
        byTranslation_.ForEachInGroup(row, touch);
        // Added even when the row is in no group, before or after. A row may be listed more than
        // once, as this one is when it stays in a group.
        touched.push_back(row);
    }

    std::unique_ptr<RowCheck> MakeRowCheck() const override { return std::make_unique<ConsistencyRowCheck>(*this); }

    // Dereferences the pointer that Build sets, so no row can be checked before Build.
    const TranslationTable& Table() const { return *table_; }
    const RowGroups& BySource() const { return bySource_; }
    const RowGroups& ByTranslation() const { return byTranslation_; }
    const CodePageCharacters& SourceCharacters() const { return *sourceCharacters_; }
    const CodePageCharacters& DestinationCharacters() const { return *destinationCharacters_; }

private:
    // An empty translation keeps the row out of both groupings, an empty source only out of the
    // one by source. The two hashes swap roles between the groupings.
    Memberships MembershipsOf(int row, DecodedText& scratch) const {
        if (row < 1 || row >= table_->RowCount() || table_->IsIntlEntry(row)) return {};
        const std::string_view source = table_->Cell(SourceColumn, row);
        const std::string_view translation = table_->Cell(DestinationColumn, row);
        if (translation.empty()) return {};
        Memberships memberships;
        const std::uint64_t sourceHash = detail::HashBytes(source), translationHash = detail::HashBytes(translation);
        if (!source.empty() && (allTexts_ || HasEnoughWords(*sourceCharacters_, source, scratch)))
            memberships.bySource = RowGroups::Member{sourceHash, translationHash};
        if (allTexts_ || HasEnoughWords(*destinationCharacters_, translation, scratch))
            memberships.byTranslation = RowGroups::Member{translationHash, sourceHash};
        return memberships;
    }

    static bool HasEnoughWords(const CodePageCharacters& characters, std::string_view text, DecodedText& scratch) {
        characters.Decode(text, scratch);
        return CountWords(scratch.characters, kFewestWords) >= kFewestWords;
    }

    std::shared_ptr<const CodePageCharacters> sourceCharacters_;
    std::shared_ptr<const CodePageCharacters> destinationCharacters_;
    bool allTexts_;
    // Not owned: the table must stay alive as long as Update or a row check may read it.
    const TranslationTable* table_ = nullptr;
    RowGroups bySource_;
    RowGroups byTranslation_;
};

// "TEXT" in KEY, for each other row, joined by "; ".
std::string TextsInKeys(const TranslationTable& table, const std::vector<int>& rows, int column,
                        const CodePageCharacters& textCharacters, const CodePageCharacters& keyCharacters,
                        DecodedText& scratch) {
    std::string listed;
    for (const int other : rows) {
        if (!listed.empty()) listed += "; ";
        textCharacters.Decode(table.Cell(column, other), scratch);
        // The quoted text must be appended before the next call, which gets the same scratch for
        // the keys.
        listed += QuotedForDetail(scratch.characters);
        listed += " in " + KeysForDetail(table, {other}, keyCharacters, scratch);
    }
    return listed;
}

void ConsistencyRowCheck::Check(const RowTexts& texts, std::vector<Finding>& findings) {
    const TranslationTable& table = check_.Table();
    // If rows 3 and 8 share a source but not a translation, row 3 gets row 8 here and row 8 gets
    // row 3.
    check_.BySource().Others(texts.row, others_);
    if (!others_.empty())
        findings.push_back({CheckKind::Inconsistent,
                            "the same source text is translated " +
                                TextsInKeys(table, others_, DestinationColumn, check_.DestinationCharacters(),
                                            check_.SourceCharacters(), scratch_),
                            others_});
    check_.ByTranslation().Others(texts.row, others_);
    if (!others_.empty())
        findings.push_back({CheckKind::SameTranslation,
                            "the same translation stands for " +
                                TextsInKeys(table, others_, SourceColumn, check_.SourceCharacters(),
                                            check_.SourceCharacters(), scratch_),
                            others_});
}

}  // namespace

std::unique_ptr<TableWideCheck> MakeConsistencyCheck(const CodePage& sourcePage, const CodePage& destinationPage,
                                                     bool allTexts) {
    return std::make_unique<ConsistencyCheck>(sourcePage, destinationPage, allTexts);
}

}  // namespace parlex
