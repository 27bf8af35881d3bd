#pragma once
// The checks the window's problem marks run on each row: the engine's row checks, then
// too-wide in the columns' faces, the accelerator clashes of the limits file's groups, the
// consistency of the file's translations and the pair's glossary; less the checks switched
// off. The checks across rows are built over the whole table and kept up to date row by row.

#include <memory>
#include <vector>

#include "check_limits.h"
#include "glossary.h"
#include "table_wide_check.h"
#include "translation_checks.h"
#include "translation_table.h"

class TableModel;

class ProblemChecks {
public:
    // Made for the code pages and faces `model` shows the columns in; the checks across rows
    // are empty until Build.
    void Make(const TableModel& model);
    parlex::RowChecker& Checker() { return *checker_; }

    void Build(const parlex::TranslationTable& table);
    // Appends the rows whose findings may have changed with `row`'s cells, `row` included.
    void Update(int row, std::vector<int>& touched);

    // Take effect at the next Make.
    void SetSkipped(parlex::CheckSet skipped) { skipped_ = skipped; }
    parlex::CheckSet Skipped() const { return skipped_; }
    void SetLimits(parlex::CheckLimits limits) { limits_ = std::move(limits); }
    void SetGlossary(parlex::Glossary glossary) { glossary_ = std::move(glossary); }
    const parlex::Glossary& Glossary() const { return glossary_; }
    const parlex::CheckLimits& Limits() const { return limits_; }

private:
    parlex::CheckSet skipped_;
    parlex::CheckLimits limits_;
    parlex::Glossary glossary_;
    std::vector<std::unique_ptr<parlex::TableWideCheck>> tableWide_;
    std::vector<std::unique_ptr<parlex::RowCheck>> rowChecks_;
    std::unique_ptr<parlex::RowChecker> checker_;
};
