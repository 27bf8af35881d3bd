/*
 * Decides which checks run on a destination and builds them. CheckRun::Start loads what the whole
 * run shares; CheckSetup::Prepare then combines it with the limits file and the pair's table,
 * switching off each kind that has nothing to work with. Only after that can Equip hand row checks
 * to a checker and CheckNames tell which kinds are on.
 */
#include "check_setup.h"

#include <cerrno>
#include <regex>

#include "accelerator_clash.h"
#include "consistency_checks.h"
#include "glossary_file.h"
#include "language_file.h"
#include "metadata.h"

namespace parlex::cli {
namespace {

// The INTL_FONT face of a column, UTF-8; empty without one.
std::string FaceOf(const TranslationTable& table, int column, const CodePage& page) {
    // If several rows have this key, the first one counts.
    const std::vector<int> rows = table.FindRowsByKey(kIntlFontKey);
    return rows.empty() ? std::string() : page.DecodeToUtf8(table.Cell(column, rows.front()));
}

}  // namespace

IoResult CheckRun::Start(const Request& request) {
    // Only the address is kept, so the request must outlive the run.
    request_ = &request;
    // The dereference relies on each name in `skip` being a check's name.
    for (const std::string& name : request.skip) skipped_.Set(*CheckKindNamed(name), true);
    if (request.glossary && !skipped_.Has(CheckKind::Glossary))
        if (IoResult read = exchange::ReadGlossaryFile(*request.glossary, glossary_); !read.ok()) return read;
    if (!skipped_.Has(CheckKind::TooWide)) measuring_ = StartMeasuring();
    return {};
}

IoResult CheckSetup::ReadLimits(const std::string& destinationPath) {
    const std::string path = LimitsPathBeside(destinationPath);
    FileRead read = ReadFileBytes(path);
    // A limits file is optional: if none exists, `limits_` keeps its defaults, while any other
    // read error fails.
    if (!read.result.ok()) return read.result.code() == ENOENT ? IoResult() : read.result;
    LimitsRead parsed = ParseCheckLimits(read.bytes);
    if (!parsed.errors.empty()) return IoResult::Failure(path + ": " + parsed.errors.front());
    limits_ = std::move(parsed.limits);
    return {};
}

IoResult CheckSetup::Prepare(const CheckRun& run, const std::string& destinationPath, const CheckedPair& pair) {
    const Request& request = run.Options();
    const TranslationTable& table = pair.table;
    // A copy, so kinds switched off below for this destination stay on for the others.
    skipped_ = run.Skipped();
    glossary_ = &run.Terms();
    if (!request.spelling) skipped_.Set(CheckKind::Spelling, true);
    // Must come before the width checks and the accelerator groups, which both use `limits_`.
    if (IoResult read = ReadLimits(destinationPath); !read.ok()) return read;
    if (!skipped_.Has(CheckKind::TooWide)) {
        IoResult made = MakeWidthChecks(FaceOf(table, SourceColumn, *pair.sourcePage),
                                        FaceOf(table, DestinationColumn, *pair.destinationPage), request.maxWidthRatio,
                                        limits_, widths_);
        if (!made.ok()) return made;
    }
    // One check serves both kinds, so it is left out only when both are skipped.
    if (!skipped_.Has(CheckKind::Inconsistent) || !skipped_.Has(CheckKind::SameTranslation))
        tableWide_.push_back(MakeConsistencyCheck(*pair.sourcePage, *pair.destinationPage, request.consistencyAll));
    AcceleratorGroups groups;
    groups.SetListed(limits_.groups);
    if (request.acceleratorGroup) groups.SetPattern(std::regex(*request.acceleratorGroup));
    if (groups.Empty()) skipped_.Set(CheckKind::AcceleratorClash, true);
    if (!skipped_.Has(CheckKind::AcceleratorClash))
        tableWide_.push_back(MakeAcceleratorClashCheck(*pair.sourcePage, *pair.destinationPage, std::move(groups)));
    // No width checks were made, so the kind is switched off here and CheckNames leaves it out.
    if (!widths_) skipped_.Set(CheckKind::TooWide, true);
    if (glossary_->Empty()) skipped_.Set(CheckKind::Glossary, true);
    for (const std::unique_ptr<TableWideCheck>& check : tableWide_) check->Build(table);
    return {};
}

// The checker gets plain pointers while `rowChecks_` owns the checks, so this object must outlive
// every checker it equips. Growing the vector moves the owners, not the checks, so earlier
// pointers stay valid. Nothing locks the vector, so calls must not overlap.
void CheckSetup::Equip(RowChecker& checker) {
    checker.SetSkipped(skipped_);
    const auto add = [&](std::unique_ptr<RowCheck> check) {
        checker.AddCheck(check.get());
        rowChecks_.push_back(std::move(check));
    };
    if (widths_) add(widths_->MakeRowCheck());
    for (const std::unique_ptr<TableWideCheck>& check : tableWide_) add(check->MakeRowCheck());
    // With the glossary kind skipped, Start never read the file, so the glossary is empty and no
    // check is added.
    if (!glossary_->Empty()) add(std::make_unique<GlossaryCheck>(*glossary_));
}

std::vector<std::string> CheckSetup::CheckNames() const {
    std::vector<std::string> names;
    // Relies on the kinds being numbered from 0 without gaps.
    for (int kind = 0; kind < kCheckKindCount; ++kind)
        if (!skipped_.Has(static_cast<CheckKind>(kind))) names.emplace_back(CheckName(static_cast<CheckKind>(kind)));
    return names;
}

}  // namespace parlex::cli
