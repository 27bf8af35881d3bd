#pragma once
// The find bar under the grid: the text to find, the columns to look in, "Match case" and
// "Match accents", and in its replace form a replacement, "Whole words" and the buttons that
// apply it. The bar only asks; the main
// window finds, replaces and moves the grid (MainFind.cpp).

#include <QWidget>

#include "text_search.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class FindBar : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(QWidget* parent = nullptr);

    // Shows the bar, with the replace row or without, and puts the focus in the find box
    // with its text selected, so typing replaces it.
    void Open(bool replacing);
    bool Replacing() const;

    // What the boxes ask for, the text as UTF-8; whole words only in the replace form, whose
    // box it is.
    parlex::SearchQuery Query() const;
    QString Text() const;
    QString Replacement() const;

    QLabel* FindLabel;
    QLineEdit* FindBox;
    QCheckBox* KeysBox;
    QCheckBox* SourceBox;
    QCheckBox* DestinationBox;
    QCheckBox* MatchCaseBox;
    QCheckBox* MatchAccentsBox;
    QLabel* ReplaceLabel;
    QLineEdit* ReplaceBox;
    QCheckBox* WholeWordsBox;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;

signals:
    // Enter anywhere in the bar; Shift+Enter.
    void FindNext();
    void FindPrevious();
    void ReplaceOne();
    void ReplaceAll();
    // Escape anywhere in the bar: the bar has hidden itself.
    void Closed();

protected:
    // The boxes and check boxes leave Enter and Escape to their parent: this bar.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* replaceRow_;
};
