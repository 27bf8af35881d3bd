/*
 * Asks for a text and passes it to an action installed from outside, closing only when that action
 * reports success. The button's clicked signal is the single way to accept(): the mouse, the
 * mnemonic and the Enter handling in keyPressEvent all go through it to Button1Click.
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
    setWindowTitle(QStringLiteral("Fill empty entries"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(formFont());
    setFixedSize(410, 133);

    GroupBox1 = new QGroupBox(QStringLiteral("Fill empty entries in the destination file"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 393, 113);

    Label1 = new QLabel(QStringLiteral("Entry:"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 36);
    Label1->adjustSize();

    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(56, 32, 321, 21);

    Button1 = new QPushButton(QStringLiteral("&Do it!"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(56, 72, 75, 25);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the entry box
    // would then press this one.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TFillForm::Button1Click);

    setTabOrder(Edit1, Button1);
}

void TFillForm::setFillAction(std::function<bool(const QString&)> action)
{
    fillAction_ = std::move(action);
}

void TFillForm::Button1Click()
{
    // The first test matters, as calling an empty std::function throws. With no action set, the
    // click just closes the dialog.
    if (fillAction_ && !fillAction_(Edit1->text())) {
        Edit1->setFocus();
        return;
    }
    accept();
}

void TFillForm::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject the dialog; this one closes only by its button or its close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // The button is neither default nor auto-default, so Enter in the entry box presses
    // nothing; on the button itself, Enter presses it.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter on the numeric pad carries KeypadModifier, which is masked out above so that both
    // Enter keys work alike.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain && focusWidget() == Button1) {
        event->accept();
        Button1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFillForm::showEvent(QShowEvent* event)
{
    centreOnDesktop(this);
    // The dialog is shown again and again, and the focus would otherwise still be where the last
    // use left it.
    Edit1->setFocus();
    QDialog::showEvent(event);
}
