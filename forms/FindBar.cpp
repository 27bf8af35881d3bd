/*
 * Builds a bar of two rows, turns the state of its boxes into a search query and turns Enter and
 * Escape into signals. The signals carry no data, so a receiver reads Query(), Text() or
 * Replacement() when one arrives. Whether the bar is in its replace form is held nowhere but in
 * the visibility of replaceRow_, which Open() sets and Replacing() reads.
 */
#include "FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by both row labels, so that the find and replace boxes start at the same x.
constexpr int kLabelWidth = 80;

QCheckBox* MakeCheckBox(QWidget* parent, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

// The caption's mnemonic moves the focus to the buddy, so the buddy has to be created before its
// label.
QLabel* MakeBuddyLabel(QWidget* parent, const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption, parent);
    label->setFixedWidth(kLabelWidth);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The mnemonics are letters the window's labels and menus leave free.
FindBar::FindBar(QWidget* parent) : QWidget(parent)
{
    FindBox = new QLineEdit(this);
    FindLabel = MakeBuddyLabel(this, tr("F&ind:"), FindBox);
    KeysBox = MakeCheckBox(this, tr("&Keys"), true);
    SourceBox = MakeCheckBox(this, tr("So&urce"), true);
    DestinationBox = MakeCheckBox(this, tr("Des&tination"), true);
    MatchCaseBox = MakeCheckBox(this, tr("&Match case"), false);
    MatchAccentsBox = MakeCheckBox(this, tr("Match a&ccents"), true);

    // One container for the whole replace row: hiding it hides the label, box, check box and
    // buttons together.
    replaceRow_ = new QWidget(this);
    ReplaceBox = new QLineEdit(replaceRow_);
    ReplaceLabel = MakeBuddyLabel(replaceRow_, tr("Replace &with:"), ReplaceBox);
    WholeWordsBox = MakeCheckBox(replaceRow_, tr("Who&le words"), false);
    ReplaceButton = new QPushButton(tr("&Replace"), replaceRow_);
    ReplaceAllButton = new QPushButton(tr("Replace &all"), replaceRow_);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(FindLabel);
    findRow->addWidget(FindBox, 1);
    for (QCheckBox* box : {KeysBox, SourceBox, DestinationBox, MatchCaseBox, MatchAccentsBox})
        findRow->addWidget(box);
    auto* replaceLayout = new QHBoxLayout(replaceRow_);
    // The outer layout already gives the margins; more here would push this row out of line with
    // the find row.
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    replaceLayout->addWidget(ReplaceLabel);
    replaceLayout->addWidget(ReplaceBox, 1);
    replaceLayout->addWidget(WholeWordsBox);
    replaceLayout->addWidget(ReplaceButton);
    replaceLayout->addWidget(ReplaceAllButton);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(4);
    rows->addLayout(findRow);
    rows->addWidget(replaceRow_);

    connect(ReplaceButton, &QPushButton::clicked, this, &FindBar::ReplaceOne);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &FindBar::ReplaceAll);
    // An explicit hide keeps the bar from appearing along with its parent; it waits for Open().
    hide();
}

void FindBar::Open(bool replacing)
{
    // Also switches the form of a bar that is already open.
    replaceRow_->setVisible(replacing);
    show();
    FindBox->setFocus(Qt::ShortcutFocusReason);
    FindBox->selectAll();
}

bool FindBar::Replacing() const
{
    return isVisible() && replaceRow_->isVisible();
}

parlex::SearchQuery FindBar::Query() const
{
    // Designated initialisers must follow the order in which SearchQuery declares its fields. A
    // tick left in WholeWordsBox has no effect after Open(false), since Replacing() is then false.
    return {.text = FindBox->text().toStdString(),
            .keys = KeysBox->isChecked(),
            .sources = SourceBox->isChecked(),
            .destinations = DestinationBox->isChecked(),
            .matchCase = MatchCaseBox->isChecked(),
            .matchAccents = MatchAccentsBox->isChecked(),
            .wholeWords = Replacing() && WholeWordsBox->isChecked()};
}

QString FindBar::Text() const
{
    return FindBox->text();
}

QString FindBar::Replacement() const
{
    return ReplaceBox->text();
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric pad carries KeypadModifier; masking it off makes both Enter keys act
    // alike.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Other combinations, such as Ctrl+Enter, break out of the switch to the base class, which
        // leaves them for the parent widget.
        if (modifiers == Qt::NoModifier)
            emit FindNext();
        else if (modifiers == Qt::ShiftModifier)
            emit FindPrevious();
        else
            break;
        return;
    case Qt::Key_Escape:
        if (modifiers != Qt::NoModifier)
            break;
        // Hidden before the signal goes out, so a slot run by Closed() already sees Replacing() as
        // false.
        hide();
        emit Closed();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
