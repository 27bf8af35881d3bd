#pragma once
// The window's spelling: the dictionary of the destination file (chosen in "Spelling
// language" and kept per file, else guessed from its name and character set), the project's
// word list beside it and the words ignored until parlex quits. The rules are the spelling
// library's; this object holds what the window uses of them on the GUI thread.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <future>
#include <memory>
#include <set>
#include <vector>

#include "dictionaries.h"
#include "spell_checker.h"
#include "spelling_words.h"
#include "word_diff.h"

class WindowSpelling : public QObject {
    Q_OBJECT

public:
    explicit WindowSpelling(QObject* parent = nullptr);
    ~WindowSpelling() override;

    // For the destination file at `path` (empty: none) whose texts are in `charset`: its
    // chosen dictionary, else the guessed one. Returns the missing-dictionary message when the
    // guessed dictionary is not installed, the first time for each name; else empty.
    QString UseFor(const QString& path, int charset);
    // The user's choice for the current file; "" switches spelling off.
    void Choose(const QString& name);

    const std::vector<parlex::spelling::Dictionary>& Installed() const { return installed_; }
    // The dictionary in use or being opened, or "" when none is.
    QString Current() const { return name_; }
    // The dictionary is read in the background (a fraction of a second), so that a load does
    // not wait for it; Changed follows once it is open.
    bool Opening() const { return opening_.valid(); }
    // Waits for the dictionary being opened.
    void FinishOpening();
    // Null while no dictionary is open.
    parlex::spelling::SpellChecker* Checker() const { return checker_.get(); }
    const parlex::spelling::Dictionary* CurrentDictionary() const;
    const parlex::spelling::AcceptedWords& Accepted() const { return accepted_; }

    // The misspelt words of `text` (a translation of `source`), in UTF-16 positions.
    std::vector<parlex::TextRange> MisspeltRanges(const QString& text, const QString& source) const;
    QStringList Suggestions(const QString& word) const;
    // Adds `word` to the word list beside the destination file; the failure's message, or empty.
    QString AddToDictionary(const QString& word);
    void Ignore(const QString& word);

signals:
    // The dictionary, the word list or the ignored words changed: what was checked is stale.
    void Changed();

private:
    void Open(const QString& name);
    void TakeOpened(bool wait);
    void ReadAcceptedWords();

    std::vector<parlex::spelling::Dictionary> installed_;
    QString path_;
    QString name_;
    std::unique_ptr<parlex::spelling::SpellChecker> checker_;
    std::future<std::unique_ptr<parlex::spelling::SpellChecker>> opening_;
    QTimer openTimer_;
    parlex::spelling::AcceptedWords accepted_;
    std::vector<std::u32string> ignored_;
    std::set<QString> toldMissing_;
};
