/*
 * Looks up the typed text at every change and lists the matches, the first one preselected. Each
 * list item carries its row number under Qt::UserRole, which ChosenRow() reads back for the
 * caller. Accepting does not require a match, so a caller must be ready for an empty ChosenRow().
 */
#include "GoToKeyDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize kSize{480, 360};

}  // namespace

// The lookup must be callable: ShowMatches() calls it unchecked for any text that is not blank.
GoToKeyDialog::GoToKeyDialog(Lookup lookup, QWidget* parent) : QDialog(parent), lookup_(std::move(lookup))
{
    setWindowTitle(tr("Go to key"));
    KeyBox = new QLineEdit(this);
    auto* keyLabel = new QLabel(tr("&Key:"), this);
    keyLabel->setBuddy(KeyBox);
    MatchList = new QListWidget(this);
    // Tab passes the list by, while a click can still focus it.
    MatchList->setFocusPolicy(Qt::ClickFocus);
    MoreLabel = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keyLabel);
    layout->addWidget(KeyBox);
    layout->addWidget(MatchList, 1);
    layout->addWidget(MoreLabel);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(KeyBox, &QLineEdit::textChanged, this, &GoToKeyDialog::ShowMatches);
    connect(MatchList, &QListWidget::itemActivated, this, &QDialog::accept);
    KeyBox->installEventFilter(this);
    resize(kSize);
    // Blank text gives an empty list and label without calling the lookup.
    ShowMatches(QString());
    KeyBox->setFocus();
}

QString GoToKeyDialog::Typed() const
{
    return KeyBox->text();
}

std::optional<int> GoToKeyDialog::ChosenRow() const
{
    const QListWidgetItem* current = MatchList->currentItem();
    if (!current)
        return std::nullopt;
    return current->data(Qt::UserRole).toInt();
}

void GoToKeyDialog::ShowMatches(const QString& typed)
{
    // Trimming serves the blank test only: " ab" reaches the lookup with its space.
    const Matches matches = typed.trimmed().isEmpty() ? Matches() : lookup_(typed);
    // Clearing deletes the old items; the new ones are appended to and owned by the list through
    // their constructor.
    MatchList->clear();
    for (const Match& match : matches.shown) {
        auto* item = new QListWidgetItem(match.text, MatchList);
        item->setData(Qt::UserRole, match.row);
    }
    // Lets Enter take the first match at once. With no items there is no current one, and
    // ChosenRow() is empty.
    if (MatchList->count() != 0)
        MatchList->setCurrentRow(0);
    MoreLabel->setText(matches.more ? tr("More keys hold it: type more of the key.") : QString());
}

// The keys that move through a list move through this one while the typing goes on.
bool GoToKeyDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == KeyBox && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The event is delivered synchronously, and returning true then keeps KeyBox from
            // handling it too. Other keys, such as Left and Home, still edit the text.
            QApplication::sendEvent(MatchList, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
