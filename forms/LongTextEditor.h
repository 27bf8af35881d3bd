#pragma once
// The in-place editor for a long cell text. It holds and edits the whole text, but lays out
// and draws only the piece in view: a line edit lays out every character of its text on each
// change and draws every glyph on each paint, so its cost grows with the text (the figures are
// at TranslationGrid::kLongTextLength).
//
// Its interface uses the line edit's names, so the grid drives either editor the same way.
// Keys, input methods and the clipboard behave as in the line edit; line breaks and other
// control characters are kept in the text and shown as spaces.

#include <QBasicTimer>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class WindowSpelling;

class LongTextEditor : public QWidget {
    Q_OBJECT

public:
    explicit LongTextEditor(QWidget* parent);
    ~LongTextEditor() override;

    QString text() const { return text_; }
    // Replaces the whole text: the caret at its end, nothing selected, no undo history.
    void setText(const QString& text);
    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return anchor_ != cursor_; }
    QString selectedText() const;
    // The start of the selection, or -1 when nothing is selected.
    int selectionStart() const;
    // Selects `length` characters from `start`, the caret behind them.
    void setSelection(int start, int length);
    void selectAll();
    void home(bool mark);
    void end(bool mark);
    // A read-only editor keeps its text against keys, the clipboard, input methods and undo;
    // it still selects and copies.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    // The input method's text not committed yet, shown at the caret but not part of text().
    QString preeditText() const { return preedit_; }

    // Misspelt words of the piece in view underlined, and offered their suggestions in the
    // context menu, by `spelling` (not owned) against `source`, the row's source text (one of
    // TranslationGrid::kLongTextLength characters or more takes no part); never while
    // read-only or composing.
    void SetSpelling(WindowSpelling* spelling);
    void CheckSpellingAgainst(const QString& source);

    void copy() const;
    void cut();
    void paste();
    void undo();
    void redo();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void SpellingFailed(const QString& message);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Piece;
    enum class Step { NextCharacter, PreviousCharacter, NextWord, PreviousWord, Start, End };
    // One undoable change: `removed` at `start` replaced by `inserted`.
    struct Change {
        int start;
        QString removed;
        QString inserted;
        int anchorBefore;
        int cursorBefore;
    };

    // `position`, moved back when it falls between the halves of a surrogate pair.
    static int NotInsidePair(const QString& text, int position);
    Piece LayOut(int start, int end) const;
    bool Spelt() const;
    // The misspelt ranges of text_[start, end), in text_'s positions.
    std::vector<std::pair<int, int>> MisspeltIn(int start, int end) const;
    Piece LayOutView() const;
    qreal XOf(const Piece& piece, int position) const;
    // Where the piece's x = 0 is in the editor.
    qreal OriginX(const Piece& view) const;
    int ContentWidth() const;
    int InitialSpan() const;
    int StepFrom(int position, Step step) const;
    int ViewStartShowingUpTo(int position) const;
    int PositionAt(qreal x) const;
    QRect CaretRect() const;
    int SurroundingStart() const;

    void MoveCaret(int position, bool mark);
    void Move(Step step, bool mark);
    void DeleteTo(Step step);
    void Backspace();
    void Replace(int start, int length, const QString& inserted, bool typing);
    void Apply(int start, int length, const QString& inserted);
    void CaretChanged();
    void EnsureCaretVisible();

    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;
    // The first character at the left edge; the view scrolls by characters, not by pixels,
    // so that placing it never lays out the text before it.
    int viewStart_ = 0;
    qreal viewShift_ = 0;  // pixels the view is moved on beyond viewStart_, for a wide preedit
    // The text's direction, from its first letter of a strong direction, as in the line edit.
    bool rightToLeft_ = false;
    QString preedit_;
    int preeditCursor_ = 0;
    bool preeditCursorShown_ = true;
    QList<QTextLayout::FormatRange> preeditFormats_;  // positions in the preedit
    std::vector<Change> history_;
    std::size_t done_ = 0;  // the changes of history_ applied; the rest are redone by redo()
    bool typingMerges_ = false;  // the next typed character joins the last change
    bool caretShown_ = true;
    bool readOnly_ = false;
    WindowSpelling* spelling_ = nullptr;
    QString spellingSource_;
    QBasicTimer blink_;
    // The time and place of a double click, until the next press.
    std::optional<std::pair<quint64, QPoint>> doubleClick_;
};
