#pragma once
// Fonts > Character set: the character sets a destination file may name in INTL_CHARSET, each
// with what it holds ("Cyrillic (RUSSIAN_CHARSET)"), the one the column shows checked.

#include <QMenu>
#include <QString>
#include <string_view>

class QActionGroup;

class CharsetMenu : public QMenu {
    Q_OBJECT

public:
    explicit CharsetMenu(QWidget* parent = nullptr);
    // Checks the item of `charset` (a number of the table); none for a number outside it.
    void ShowCurrent(int charset);

signals:
    // A name of the table, as INTL_CHARSET holds it.
    void Chosen(std::string_view name);

private:
    QActionGroup* items_;
};

// The sentence of a refusal that names the character sets that could hold `text`, whole
// ("RUSSIAN_CHARSET could hold it: choose it in Fonts > Character set."), or says that none
// could. Characters U+FFFD, which stand for bytes kept as they are, take no part.
QString CharsetHint(const QString& text);
