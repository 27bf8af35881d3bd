// A window that journals one edit and then waits to be killed: the crash that the restore
// test needs. Arguments: SOURCE DESTINATION ROW TEXT. Prints "journalled" once the edit is
// committed (and so appended to the journal). Without arguments it edits nothing and prints
// "started" once it stands.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "DialogService.h"
#include "Main.h"
#include "TableModel.h"
#include "TranslationGrid.h"

namespace {

// Nothing here is meant to ask; whatever does is answered No.
class SilentDialogs : public parlex::DialogService {
public:
    parlex::BoxAnswer MessageBox(QWidget*, const QString& text, const QString&, parlex::BoxIcon,
                                 parlex::BoxButtons, parlex::BoxAnswer) override
    {
        std::fprintf(stderr, "journal_child: asked: %s\n", qPrintable(text));
        return parlex::BoxAnswer::No;
    }
    std::optional<QString> ChooseFileToOpen(QWidget*, const parlex::FileDialogSetup&) override { return {}; }
    std::optional<QString> ChooseFileToSave(QWidget*, const parlex::FileDialogSetup&) override { return {}; }
    std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return {}; }
    bool OpenDocument(const QString&) override { return true; }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parlex"));
    if (argc != 5 && argc != 1)
        return 2;
    TMainForm form(std::make_unique<SilentDialogs>());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    if (argc == 1) {
        std::puts("started");
        std::fflush(stdout);
        return QApplication::exec();
    }
    form.Edit1->setText(QString::fromLocal8Bit(argv[1]));
    QTest::mouseClick(form.SpeedButton7, Qt::LeftButton);
    form.Edit2->setText(QString::fromLocal8Bit(argv[2]));
    QTest::mouseClick(form.SpeedButton8, Qt::LeftButton);

    TranslationGrid* grid = form.XStringGrid1;
    const QModelIndex cell = form.Model()->IndexOf(parlex::DestinationColumn, QByteArray(argv[3]).toInt());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
    grid->Editor()->setText(QString::fromUtf8(argv[4]));
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    std::puts(grid->IsEditing() ? "not journalled" : "journalled");
    std::fflush(stdout);
    return QApplication::exec();
}
