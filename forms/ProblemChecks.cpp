/*
 * Assembles the set of checks that runs on a row, and keeps those that compare rows with each
 * other in step with the table. Make comes first, as it creates the checker and the check objects;
 * Build then fills the table-wide ones, and Update follows single rows after that.
 */
#include "ProblemChecks.h"

#include "TableModel.h"
#include "accelerator_clash.h"
#include "consistency_checks.h"
#include "width_check.h"

void ProblemChecks::Make(const TableModel& model)
{
    const parlex::CodePage& sourcePage = *model.Column(parlex::SourceColumn).codePage;
    const parlex::CodePage& destinationPage = *model.Column(parlex::DestinationColumn).codePage;
    // The old checker is replaced before the row checks it was given by raw pointer are cleared
    // below; rowChecks_ owns the new ones.
    checker_ = std::make_unique<parlex::RowChecker>(sourcePage, destinationPage,
                                                    model.Column(parlex::DestinationColumn).charset);
    checker_->SetSkipped(skipped_);
    tableWide_.clear();
    rowChecks_.clear();
    if (!skipped_.Has(parlex::CheckKind::TooWide))
        rowChecks_.push_back(std::make_unique<parlex::rendering::WidthCheck>(
            model.Column(parlex::SourceColumn).font.family(), model.Column(parlex::DestinationColumn).font.family(),
            parlex::rendering::kDefaultMaxWidthRatio, &limits_));
    // One check serves both kinds, so it is left out only when both are skipped.
    if (!skipped_.Has(parlex::CheckKind::Inconsistent) || !skipped_.Has(parlex::CheckKind::SameTranslation))
        tableWide_.push_back(parlex::MakeConsistencyCheck(sourcePage, destinationPage, false));
    parlex::AcceleratorGroups groups;
    groups.SetListed(limits_.groups);
    if (!groups.Empty() && !skipped_.Has(parlex::CheckKind::AcceleratorClash))
        tableWide_.push_back(parlex::MakeAcceleratorClashCheck(sourcePage, destinationPage, std::move(groups)));
    for (const std::unique_ptr<parlex::TableWideCheck>& check : tableWide_)
        rowChecks_.push_back(check->MakeRowCheck());
    if (!glossary_.Empty() && !skipped_.Has(parlex::CheckKind::Glossary))
        rowChecks_.push_back(std::make_unique<parlex::GlossaryCheck>(glossary_));
    for (const std::unique_ptr<parlex::RowCheck>& check : rowChecks_)
        checker_->AddCheck(check.get());
}

void ProblemChecks::Build(const parlex::TranslationTable& table)
{
    for (const std::unique_ptr<parlex::TableWideCheck>& check : tableWide_)
        check->Build(table);
}

void ProblemChecks::Update(int row, std::vector<int>& touched)
{
    // The row is added even without table-wide checks, and a row can be added more than once; the
    // caller removes duplicates.
    touched.push_back(row);
    for (const std::unique_ptr<parlex::TableWideCheck>& check : tableWide_)
        check->Update(row, touched);
}
