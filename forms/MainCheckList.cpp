// The checks in the window that the user chooses: the check list of Special functions >
// Checks (each check switched on or off, remembered), the glossary attached to the pair
// (remembered with it) and the limits file beside the destination, read with each load.

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include "CheckCaption.h"
#include "CountText.h"
#include "FilePaths.h"
#include "Main.h"
#include "ProblemMarks.h"
#include "check_limits.h"
#include "check_settings.h"
#include "glossary_file.h"
#include "language_file.h"

namespace {

// The checks of the list, in the order of CheckKind: every problem of a row.
bool IsListed(parlex::CheckKind kind)
{
    return parlex::IsProblem(kind) && kind != parlex::CheckKind::Obsolete;
}

// The rules of a limits file's bytes (none for no file); the first line left out is noted.
parlex::CheckLimits LimitsOf(const std::string& bytes, QStringList& notes)
{
    parlex::LimitsRead parsed = parlex::ParseCheckLimits(bytes);
    if (!parsed.errors.empty())
        notes.push_back(QCoreApplication::translate("TMainForm", "%1 %2, left out.")
                            .arg(QString::fromUtf8(parlex::kLimitsFileName.data(),
                                                   static_cast<qsizetype>(parlex::kLimitsFileName.size())),
                                 QString::fromStdString(parsed.errors.front())));
    return std::move(parsed.limits);
}

}  // namespace

void TMainForm::BuildCheckList()
{
    Checks1 = Specialfunctions1->addMenu(tr("C&hecks"));
    const QStringList off = parlex::ReadChecksOff();
    parlex::CheckSet skipped;
    for (int number = 0; number < parlex::kCheckKindCount; ++number) {
        const auto kind = static_cast<parlex::CheckKind>(number);
        if (!IsListed(kind))
            continue;
        const QString name = QString::fromUtf8(parlex::CheckName(kind).data(), static_cast<qsizetype>(parlex::CheckName(kind).size()));
        QAction* item = Checks1->addAction(CheckCaption(kind));
        item->setObjectName(name);
        item->setCheckable(true);
        item->setChecked(!off.contains(name));
        item->setData(number);
        skipped.Set(kind, !item->isChecked());
        checkItems_.push_back(item);
    }
    Checks1->addSeparator();
    Attachglossary1 = Checks1->addAction(tr("Attach glossary..."));
    Detachglossary1 = Checks1->addAction(tr("Detach glossary"));
    Detachglossary1->setEnabled(false);
    problems_->SetSkipped(skipped);
}

void TMainForm::FollowCheckList()
{
    parlex::CheckSet skipped;
    QStringList off;
    for (const QAction* item : checkItems_) {
        skipped.Set(static_cast<parlex::CheckKind>(item->data().toInt()), !item->isChecked());
        if (!item->isChecked())
            off.push_back(item->objectName());
    }
    parlex::WriteChecksOff(off);
    problems_->SetSkipped(skipped);
}

// After either side was loaded: the destination's limits file and the pair's glossary. A file
// that cannot be read leaves its rules out and says so after the status text. Rules read as they
// were before leave the checks as they are, which the load has started already.
void TMainForm::FollowPairChecks()
{
    const QString& destination = sides_[parlex::DestinationColumn].path;
    const QString glossaryPath = parlex::ReadPairGlossary(sides_[parlex::SourceColumn].path, destination);
    parlex::FileRead limits;
    if (!destination.isEmpty())
        limits = parlex::ReadFileBytes(parlex::LimitsPathBeside(FileSystemPath(destination)));
    const QFileInfo glossaryFile(glossaryPath);
    std::string rules = limits.bytes + '\0' + FileSystemPath(glossaryPath) + '\0' +
                        std::to_string(glossaryFile.lastModified().toMSecsSinceEpoch()) + '\0' +
                        std::to_string(glossaryFile.size());
    if (rules == pairRules_)
        return;
    pairRules_ = std::move(rules);
    QStringList notes;
    parlex::Glossary glossary;
    if (!glossaryPath.isEmpty()) {
        const parlex::IoResult read = parlex::exchange::ReadGlossaryFile(FileSystemPath(glossaryPath), glossary);
        if (!read.ok())
            notes.push_back(tr("The glossary was not read: %1").arg(QString::fromLocal8Bit(read.message())));
    }
    Detachglossary1->setEnabled(!glossaryPath.isEmpty());
    problems_->SetRules(LimitsOf(limits.bytes, notes), std::move(glossary));
    if (!notes.isEmpty())
        SetStatusText(statusPanels_[0]->text() + QLatin1Char(' ') + notes.join(QLatin1Char(' ')));
}

void TMainForm::AttachGlossary()
{
    const QString& source = sides_[parlex::SourceColumn].path;
    const QString& destination = sides_[parlex::DestinationColumn].path;
    if (source.isEmpty() || destination.isEmpty()) {
        SetStatusText(tr("A glossary is attached to a pair: load both files first."));
        return;
    }
    const parlex::FileDialogSetup setup{tr("Attach glossary"), tr("Glossary (*.csv *.tbx)"),
                                        QFileInfo(destination).absolutePath(), true, QString()};
    const std::optional<QString> chosen = dialogs_->ChooseFileToOpen(this, setup);
    if (!chosen)
        return;
    parlex::Glossary glossary;
    const parlex::IoResult read = parlex::exchange::ReadGlossaryFile(FileSystemPath(*chosen), glossary);
    if (!read.ok()) {
        ShowError(QString::fromLocal8Bit(read.message()));
        SetStatusText(tr("No glossary was attached."));
        return;
    }
    const auto terms = static_cast<int>(glossary.Terms().size());
    parlex::WritePairGlossary(source, destination, *chosen);
    problems_->SetRules(problems_->Limits(), std::move(glossary));
    Detachglossary1->setEnabled(true);
    SetStatusText(CountText(terms, "Glossary %1 attached: %n term.", QT_TRANSLATE_N_NOOP("Count", "Glossary %1 attached: %n terms."))
                      .arg(QFileInfo(*chosen).fileName()));
}

void TMainForm::DetachGlossary()
{
    parlex::WritePairGlossary(sides_[parlex::SourceColumn].path, sides_[parlex::DestinationColumn].path, QString());
    problems_->SetRules(problems_->Limits(), parlex::Glossary());
    Detachglossary1->setEnabled(false);
    SetStatusText(tr("The glossary was detached."));
}
