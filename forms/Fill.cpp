/*
 * Lays out a small tool dialog at fixed pixel positions and runs a caller-supplied action on the
 * text typed into it. Button1Click hands the text to that action, whose answer decides whether the
 * dialog closes or stays open. The key and show handlers keep keyboard use predictable.
 */
#include "Fill.h"

#include "FormDefaults.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFillForm::TFillForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FillForm"));
    setWindowTitle(tr("Fill empty entries"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(formFont());
    // No layout manager is used, so the size is fixed: the child positions below hold for this
    // size and font only.
    setFixedSize(410, 133);

    GroupBox1 = new QGroupBox(tr("Fill empty entries in the destination file"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 393, 113);

    Label1 = new QLabel(tr("Entry:"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 36);
    Label1->adjustSize();

    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(56, 32, 321, 21);

    Button1 = new QPushButton(tr("&Do it!"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(56, 72, 75, 25);
    // A push button in a QDialog is auto-default unless told otherwise, and the dialog would click
    // it on Enter.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TFillForm::Button1Click);

    CancelButton = new QPushButton(tr("Cancel"), GroupBox1);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // The right edge, 302 + 75 = 377, matches that of Edit1, 56 + 321.
    CancelButton->setGeometry(302, 72, 75, 25);
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, CancelButton);
}

void TFillForm::setFillAction(std::function<bool(const QString&)> action)
{
    fillAction_ = std::move(action);
}

void TFillForm::Button1Click()
{
    // With no action set the test short-circuits and the dialog simply accepts.
    if (fillAction_ && !fillAction_(Edit1->text())) {
        Edit1->setFocus();
        return;
    }
    accept();
}

void TFillForm::keyPressEvent(QKeyEvent* event)
{
    // The buttons are neither default nor auto-default, so Enter in the entry box presses
    // nothing; on a button itself, Enter presses it. Escape rejects, as in any dialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Null when the focus is on anything but a push button, which sends Enter on to QDialog.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain && focused) {
        event->accept();
        focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFillForm::showEvent(QShowEvent* event)
{
    // Runs at each showing, so a dialog moved earlier comes back to the middle.
    centreOnDesktop(this);
    Edit1->setFocus();
    QDialog::showEvent(event);
}
