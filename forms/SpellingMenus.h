#pragma once
// The spelling's menus: "Spelling language" (the dictionaries installed, and None), and the
// items an editor's context menu gains over a misspelt word: its suggestions, "Add to
// dictionary" and "Ignore".

#include <QMenu>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "word_diff.h"

class WindowSpelling;

class SpellingLanguageMenu : public QMenu {
    Q_OBJECT

public:
    explicit SpellingLanguageMenu(QWidget* parent = nullptr);
    // Lists "None" and the installed dictionaries, the one in use checked.
    void ShowChoices(const WindowSpelling& spelling);

signals:
    // A dictionary's name, "" for None.
    void Chosen(const QString& name);
};

// The misspelt range of `ranges` that holds UTF-16 position `at` (its end included), if any.
std::optional<parlex::TextRange> RangeAt(const std::vector<parlex::TextRange>& ranges, int at);

// Puts the items for the misspelt `word` at the top of `menu`: each suggestion (chosen, it is
// handed to `replace`), "Add to dictionary" and "Ignore"; a failure to add is handed to `failed`.
void AddSpellingItems(QMenu& menu, WindowSpelling& spelling, const QString& word,
                      const std::function<void(const QString&)>& replace, const std::function<void(const QString&)>& failed);
