/*
 * Builds the spelling menus and finds which misspelt range a position falls in. ShowChoices
 * rebuilds the language menu from the current state of the spelling and reports a choice through
 * Chosen without applying it. AddSpellingItems extends the caller's menu with items that call the
 * spelling or the caller's functions once chosen.
 */
#include "SpellingMenus.h"

#include <QActionGroup>
#include <QCoreApplication>

#include "WindowSpelling.h"

SpellingLanguageMenu::SpellingLanguageMenu(QWidget* parent) : QMenu(tr("Spelling language"), parent) {}

void SpellingLanguageMenu::ShowChoices(const WindowSpelling& spelling)
{
    clear();
    auto* group = new QActionGroup(this);
    const auto add = [&](const QString& text, const QString& name) {
        QAction* item = addAction(text);
        item->setCheckable(true);
        item->setChecked(spelling.Current() == name);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, name] { emit Chosen(name); });
    };
    add(tr("None"), QString());
    addSeparator();
    for (const parlex::spelling::Dictionary& dictionary : spelling.Installed()) {
        const QString name = QString::fromStdString(dictionary.name);
        add(name, name);
    }
}

std::optional<parlex::TextRange> RangeAt(const std::vector<parlex::TextRange>& ranges, int at)
{
    // The end counts as inside, so a cursor just behind the word still finds it: start 4 and
    // length 3 match positions 4 to 7. Where two ranges touch, the earlier in the list wins; a
    // negative position becomes a huge unsigned number and matches none.
    for (const parlex::TextRange& range : ranges)
        if (static_cast<std::size_t>(at) >= range.start && static_cast<std::size_t>(at) <= range.start + range.length)
            return range;
    return std::nullopt;
}

void AddSpellingItems(QMenu& menu, WindowSpelling& spelling, const QString& word,
                      const std::function<void(const QString&)>& replace, const std::function<void(const QString&)>& failed)
{
    // New items all go before the action that was first, which keeps them in the order of
    // insertion; given a null pointer, insertAction appends instead.
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    const QStringList suggestions = spelling.Suggestions(word);
    for (const QString& suggestion : suggestions) {
        auto* item = new QAction(suggestion, &menu);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        QObject::connect(item, &QAction::triggered, &menu, [replace, suggestion] { replace(suggestion); });
        menu.insertAction(first, item);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(QCoreApplication::translate("SpellingLanguageMenu", "(no suggestions)"), &menu);
        none->setEnabled(false);
        menu.insertAction(first, none);
    }
    auto* add = new QAction(QCoreApplication::translate("SpellingLanguageMenu", "Add to dictionary"), &menu);
    // The spelling is captured by reference and must outlive the menu; the word and the callback
    // are copied, because the item fires after this function has returned.
    QObject::connect(add, &QAction::triggered, &menu, [&spelling, word, failed] {
        if (const QString failure = spelling.AddToDictionary(word); !failure.isEmpty())
            failed(failure);
    });
    auto* ignore = new QAction(QCoreApplication::translate("SpellingLanguageMenu", "Ignore"), &menu);
    QObject::connect(ignore, &QAction::triggered, &menu, [&spelling, word] { spelling.Ignore(word); });
    menu.insertAction(first, add);
    menu.insertAction(first, ignore);
    menu.insertSeparator(first);
}
