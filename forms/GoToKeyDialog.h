#pragma once
// The "Go to key" dialog: a key box and, as the key is typed, the list of the keys that hold
// it (the key itself first, then keys beginning with it, then the others). Enter, OK or a
// double click takes the list's current key; Up and Down in the key box move through the list.
// The dialog only asks: the main window looks the keys up and moves the grid (MainFind.cpp).

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

class GoToKeyDialog : public QDialog {
    Q_OBJECT

public:
    struct Match {
        int row;
        QString text;  // as the list shows it
    };
    struct Matches {
        std::vector<Match> shown;
        bool more = false;  // more keys hold the text than are shown
    };
    // The list for a typed text.
    using Lookup = std::function<Matches(const QString&)>;

    explicit GoToKeyDialog(Lookup lookup, QWidget* parent = nullptr);

    QString Typed() const;
    // The row of the list's current key; nothing when no key holds the typed text.
    std::optional<int> ChosenRow() const;

    QLineEdit* KeyBox;
    QListWidget* MatchList;
    QLabel* MoreLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMatches(const QString& typed);

    Lookup lookup_;
};
