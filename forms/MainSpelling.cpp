// The spelling in the window: the destination file's dictionary and its "Spelling language"
// menu; the marks of misspelt translations are the problem marks' (ProblemMarks), the
// underlines the editors' own. The rules are the spelling library's.

#include <QFileInfo>

#include "DialogService.h"
#include "EntryPane.h"
#include "Main.h"
#include "ProblemMarks.h"
#include "SpellingMenus.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "WindowSpelling.h"

void TMainForm::StartSpelling()
{
    spelling_ = new WindowSpelling(this);
    connect(spelling_, &WindowSpelling::Changed, problems_, [this] { problems_->SetSpelling(spelling_); });
    problems_->SetSpelling(spelling_);
    XStringGrid1->SetSpelling(spelling_);
    connect(XStringGrid1, &TranslationGrid::SpellingFailed, this, &TMainForm::ShowSpellingFailure);
    EntryPane1->SetSpelling(spelling_);
    connect(EntryPane1, &EntryPane::SpellingFailed, this, &TMainForm::ShowSpellingFailure);
}

QString TMainForm::FollowSpelling(int column, const QString& path)
{
    if (column != parlex::DestinationColumn)
        return {};
    // The choice is kept by the file's canonical path, as the recent pairs are.
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    const QString missing = spelling_->UseFor(canonical, model_->Column(parlex::DestinationColumn).charset);
    return missing.isEmpty() ? QString() : QLatin1Char(' ') + missing;
}

void TMainForm::ChooseSpellingLanguage(const QString& name)
{
    spelling_->Choose(name);
    SetStatusText(name.isEmpty() ? tr("Spelling is not checked.") : tr("Spelling is checked with %1.").arg(name));
}

void TMainForm::ShowSpellingFailure(const QString& message)
{
    dialogs_->MessageBox(this, message, tr("Error"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
}
