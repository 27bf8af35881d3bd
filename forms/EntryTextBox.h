#pragma once
// A box showing an entry's whole text wrapped: the escapes and placeholders set apart in
// colours of the palette, a "↵" and a line break after each "\n", and any ranges the caller
// marks (the changed words of a comparison). The line breaks are the box's own: EntryText()
// is the text without them, and the box keeps one after every "\n" and none elsewhere while
// the text is edited.
//
// Editable, it edits one line of a language file: Enter (with or without Ctrl) asks for a
// commit, Escape to take the text typed back, and a line break typed (Shift+Enter), pasted or
// dropped is refused.

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "CheckNotes.h"
#include "word_diff.h"

class EntryHighlighter;
class WindowSpelling;

// The UTF-16 position of each character of `text`, and of its end: where the engine's
// character positions fall in a QString.
std::vector<int> Utf16Positions(const std::u32string& text);

class EntryTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit EntryTextBox(bool editable, QWidget* parent = nullptr);

    // Replaces the text; no undo history, no marked ranges, the document not modified.
    void SetEntryText(const QString& text);
    QString EntryText() const;
    // Ranges of EntryText() in UTF-16 positions, shown marked until the next SetEntryText.
    void SetMarkedRanges(std::vector<parlex::TextRange> ranges);
    const std::vector<parlex::TextRange>& MarkedRanges() const { return marked_; }
    // Glossary terms of EntryText(), underlined with their translations as their tooltip,
    // until the next SetEntryText.
    void SetTermSpans(std::vector<TermSpan> terms);
    const std::vector<TermSpan>& TermSpans() const { return terms_; }
    // Misspelt words underlined as the text is typed, and offered their suggestions in the
    // context menu, by `spelling` (not owned; null for none) against `source`, the row's
    // source text.
    void SetSpelling(WindowSpelling* spelling);
    void CheckSpellingAgainst(const QString& source);
    // The misspelt ranges of one line of the box, in its UTF-16 positions.
    std::vector<parlex::TextRange> MisspeltRanges(const QString& line) const;
    // The position in EntryText() of the caret, and the caret put at such a position.
    int EntryCursor() const;
    void SetEntryCursor(int position);

signals:
    void CommitRequested();
    void EditCancelled();
    void LineBreakRefused();
    void SpellingFailed(const QString& message);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void KeepLineBreaks();

    EntryHighlighter* highlighter_;
    WindowSpelling* spelling_ = nullptr;
    QString spellingSource_;
    std::vector<parlex::TextRange> marked_;
    std::vector<TermSpan> terms_;
    bool keepingBreaks_ = false;
};
