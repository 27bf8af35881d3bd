// The long-text editor's text and what changes it: keys, input methods, the mouse, the
// clipboard and undo. Its view is in LongTextView.cpp.

#include "LongTextEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>
#include <QTextCharFormat>
#include <algorithm>
#include <optional>

#include "SpellingMenus.h"
#include "TranslationGrid.h"
#include "WindowSpelling.h"

namespace {

// Characters on each side of the caret that an input method is shown of the text.
constexpr int kSurrounding = 512;

// The editing commands bound to standard keys, caret movements excepted: those have a table of
// their own in keyPressEvent. Backspace and typed characters are not here either, as IsBackspace
// and IsTextInput recognise them.
enum class Command {
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    DeleteNext,
    DeleteWordAfter,
    DeleteWordBefore,
    DeleteToEnd,
};

// Searched from the top, and the first matching row decides. A new row also needs a case in
// keyPressEvent's switch.
constexpr std::pair<QKeySequence::StandardKey, Command> kCommands[] = {
    {QKeySequence::SelectAll, Command::SelectAll},
    {QKeySequence::Copy, Command::Copy},
    {QKeySequence::Cut, Command::Cut},
    {QKeySequence::Paste, Command::Paste},
    {QKeySequence::Undo, Command::Undo},
    {QKeySequence::Redo, Command::Redo},
    {QKeySequence::Delete, Command::DeleteNext},
    {QKeySequence::DeleteEndOfWord, Command::DeleteWordAfter},
    {QKeySequence::DeleteStartOfWord, Command::DeleteWordBefore},
    {QKeySequence::DeleteEndOfLine, Command::DeleteToEnd},
};

// Asked twice for one key: by event(), to claim it before a window shortcut gets it, and by
// keyPressEvent, to run it. Sharing the lookup keeps the two in agreement.
std::optional<Command> CommandFor(const QKeyEvent* event)
{
    for (const auto& [key, command] : kCommands)
        if (event->matches(key))
            return command;
    return std::nullopt;
}

// Backspace, with Shift or without, deletes the code point before the caret.
bool IsBackspace(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Backspace &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A key that types its text: a printable character, a private-use character or a format
// character such as the zero-width non-joiner, never half of a surrogate pair; never with Ctrl
// or Meta, except Ctrl+Alt, which is AltGr on some keyboards.
bool IsTextInput(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl+A stops here, while Ctrl+Alt+Q goes on and counts as typing if the keyboard layout
    // gives it a text such as "@".
    if (((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) || (modifiers & Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || text.front().isLowSurrogate())
        return false;
    char32_t first = text.front().unicode();
    if (text.front().isHighSurrogate()) {
        if (text.size() < 2 || !text[1].isLowSurrogate())
            return false;
        // The category has to be that of the whole code point: U+1F600 arrives as the halves D83D
        // and DE00, and either half alone has the category of a surrogate, which is not printable.
        first = QChar::surrogateToUcs4(text[0], text[1]);
    }
    const QChar::Category category = QChar::category(first);
    return QChar::isPrint(first) || category == QChar::Other_PrivateUse || category == QChar::Other_Format;
}

// Whether an arrow over a selection ends it at the arrow's side, as on most desktops, or steps
// from the caret, as in Windows' keyboard scheme (which the offscreen platform has). The line
// edit follows the platform theme, which has no public interface, so one is asked, once.
bool ArrowsEndSelections()
{
    // Being static, the answer is found at the first call and kept for the rest of the run.
    static const bool ends = [] {
        QLineEdit probe;
        probe.setText(QStringLiteral("ab"));
        // This selects "a" with the caret at 1. Right then leaves the caret at 1 if it ends the
        // selection, or at 2 if it steps on from the caret.
        probe.setSelection(0, 1);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(&probe, &right);
        return probe.cursorPosition() == 1;
    }();
    return ends;
}

}  // namespace

// The editor starts hidden, so its owner has to show it. The background is filled by the widget
// itself in the palette's base colour, because paintEvent draws only text, selection and caret.
// Input method events arrive only with the attribute set here.
LongTextEditor::LongTextEditor(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without key compression, quick or repeated key presses are not joined into one event with a
    // longer text.
    setAttribute(Qt::WA_KeyCompression, false);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    hide();
}

LongTextEditor::~LongTextEditor() = default;

// Works on a read-only editor too, since it does not go through Replace. The history and done_ are
// reset together, as done_ must never exceed the history's size. The view is put at the start, and
// MoveCaret then scrolls it as far as the caret at the end needs.
void LongTextEditor::setText(const QString& text)
{
    text_ = text;
    rightToLeft_ = text_.isRightToLeft();
    history_.clear();
    done_ = 0;
    preedit_.clear();
    preeditFormats_.clear();
    viewStart_ = 0;
    MoveCaret(static_cast<int>(text_.size()), false);
}

void LongTextEditor::setCursorPosition(int position)
{
    MoveCaret(std::clamp(position, 0, static_cast<int>(text_.size())), false);
}

QString LongTextEditor::selectedText() const
{
    // The anchor may lie on either side of the caret: anchor 7 and caret 3 give the four
    // characters from 3.
    return text_.mid(std::min(anchor_, cursor_), std::abs(cursor_ - anchor_));
}

int LongTextEditor::selectionStart() const
{
    return hasSelectedText() ? std::min(anchor_, cursor_) : -1;
}

void LongTextEditor::setSelection(int start, int length)
{
    const int size = static_cast<int>(text_.size());
    // The anchor is set first because MoveCaret with mark leaves it alone. A negative length puts
    // the caret before the anchor: start 5 and length -2 give anchor 5 and caret 3.
    anchor_ = std::clamp(start, 0, size);
    MoveCaret(std::clamp(start + length, 0, size), true);
}

void LongTextEditor::selectAll()
{
    anchor_ = 0;
    MoveCaret(static_cast<int>(text_.size()), true);
}

void LongTextEditor::home(bool mark)
{
    MoveCaret(0, mark);
}

void LongTextEditor::end(bool mark)
{
    MoveCaret(static_cast<int>(text_.size()), mark);
}

void LongTextEditor::copy() const
{
    // With nothing selected the clipboard keeps what it holds.
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LongTextEditor::cut()
{
    // The copy must come before Replace, which takes the selection away. In a read-only editor the
    // copy still happens and Replace does nothing.
    copy();
    if (hasSelectedText())
        Replace(selectionStart(), std::abs(cursor_ - anchor_), QString(), false);
}

void LongTextEditor::paste()
{
    const QString pasted = QGuiApplication::clipboard()->text();
    const int start = std::min(anchor_, cursor_);
    // An empty clipboard still deletes a selection. With neither text nor selection there is
    // nothing to do, and no change is recorded.
    if (!pasted.isEmpty() || hasSelectedText())
        Replace(start, std::abs(cursor_ - anchor_), pasted, false);
}

// Takes back the last applied change but leaves it in history_, where redo() finds it at done_. If
// "xyz" at 4 was replaced by "ab", the two characters at 4 become "xyz" again. Anchor and caret
// return to where they were before the change, so a selection that was typed over is selected
// again.
void LongTextEditor::undo()
{
    if (done_ == 0 || readOnly_)
        return;
    const Change& change = history_[--done_];
    text_.replace(change.start, change.inserted.size(), change.removed);
    rightToLeft_ = text_.isRightToLeft();
    viewStart_ = std::min(viewStart_, change.start);
    anchor_ = change.anchorBefore;
    cursor_ = change.cursorBefore;
    // A character typed after an undo starts a change of its own.
    typingMerges_ = false;
    CaretChanged();
}

void LongTextEditor::redo()
{
    if (done_ == history_.size() || readOnly_)
        return;
    // The reference into history_ stays valid through Apply, which never touches the history.
    const Change& change = history_[done_++];
    Apply(change.start, static_cast<int>(change.removed.size()), change.inserted);
    typingMerges_ = false;
}

// The start of the text window shown to an input method. inputMethodQuery and inputMethodEvent
// must both count from it, or selections set by the input method would land in the wrong place.
// With the caret at 2000 it is 1488, or 1487 if 1488 splits a surrogate pair.
int LongTextEditor::SurroundingStart() const
{
    return NotInsidePair(text_, std::max(0, cursor_ - kSurrounding));
}

// Moves the caret without an edit; with `mark` the anchor stays, so the selection grows or
// shrinks. The position must already lie within the text, as it is not clamped here. Any such move
// also ends a run of typing, so characters typed afterwards are undone separately.
void LongTextEditor::MoveCaret(int position, bool mark)
{
    cursor_ = position;
    if (!mark)
        anchor_ = position;
    typingMerges_ = false;
    CaretChanged();
}

void LongTextEditor::Move(Step step, bool mark)
{
    const bool characterStep = step == Step::NextCharacter || step == Step::PreviousCharacter;
    // With anchor 2 and caret 6, Left without Shift puts the caret at 2 where arrows end
    // selections; elsewhere it steps on from 6. Word steps start from the caret in either case.
    if (!mark && characterStep && hasSelectedText() && ArrowsEndSelections()) {
        MoveCaret(step == Step::NextCharacter ? std::max(anchor_, cursor_) : std::min(anchor_, cursor_), false);
        return;
    }
    // The arrows move the caret the way they point: in right-to-left text, Right goes back.
    if (rightToLeft_) {
        constexpr std::pair<Step, Step> kMirrored[] = {{Step::NextCharacter, Step::PreviousCharacter},
                                                       {Step::PreviousCharacter, Step::NextCharacter},
                                                       {Step::NextWord, Step::PreviousWord},
                                                       {Step::PreviousWord, Step::NextWord}};
        for (const auto& [from, to] : kMirrored) {
            if (step == from) {
                step = to;
                // Without this break, a step just turned from next to previous would match the
                // following row and be turned back.
                break;
            }
        }
    }
    MoveCaret(StepFrom(cursor_, step), mark);
}

// Deletes the selection if there is one, whatever the step; otherwise the text between the caret
// and the place the step leads to.
void LongTextEditor::DeleteTo(Step step)
{
    if (hasSelectedText()) {
        Replace(selectionStart(), std::abs(cursor_ - anchor_), QString(), false);
        return;
    }
    // The target may lie on either side: from caret 10, a next word at 14 deletes 10 to 14, and a
    // previous word at 6 deletes 6 to 10.
    const int target = StepFrom(cursor_, step);
    Replace(std::min(target, cursor_), std::abs(target - cursor_), QString(), false);
}

// One code point, not the whole grapheme: Backspace after a combining accent takes only the
// accent.
void LongTextEditor::Backspace()
{
    if (hasSelectedText() || cursor_ == 0) {
        DeleteTo(Step::PreviousCharacter);
        return;
    }
    // Both halves of a surrogate pair go together: with the caret at 5 behind a pair at 3 and 4,
    // the start moves from 4 back to 3 and two units are deleted.
    const int start = NotInsidePair(text_, cursor_ - 1);
    Replace(start, cursor_ - start, QString(), false);
}

// The way in for every new edit from keys, clipboard, input method, mouse or spelling menu, so the
// read-only check here covers them all. It records the change for undo, then has Apply carry it
// out. `typing` is true only for typed characters, which may join the change before them.
void LongTextEditor::Replace(int start, int length, const QString& inserted, bool typing)
{
    if (readOnly_)
        return;
    // A typed character joins the last change if it replaces nothing, directly follows what that
    // change inserted, and no undone change is waiting. "a" typed at 5 is recorded with start 5;
    // "b" at 6 fits since 5 + 1 = 6, and one undo removes "ab". Typing over a selection starts a
    // new change, which later characters can join.
    const bool merges = typing && typingMerges_ && length == 0 && done_ == history_.size() && !history_.empty() &&
                        history_.back().start + history_.back().inserted.size() == start;
    if (merges) {
        history_.back().inserted += inserted;
    } else {
        // A new edit drops the undone changes, because their positions belong to a text that no
        // longer comes about.
        history_.resize(done_);
        // Must run before Apply: the removed text, the anchor and the caret are read as they are
        // before the edit.
        history_.push_back({start, text_.mid(start, length), inserted, anchor_, cursor_});
        done_ = history_.size();
    }
    Apply(start, length, inserted);
    typingMerges_ = typing;
}

// Changes the text for Replace and redo() without recording anything or checking for read-only;
// both do that first. The caret ends behind the inserted text with nothing selected.
void LongTextEditor::Apply(int start, int length, const QString& inserted)
{
    text_.replace(start, length, inserted);
    rightToLeft_ = text_.isRightToLeft();
    // An edit before the view shifts the characters behind it, so the old view start would point
    // at other text. With the view at 300 and an edit at 100, it starts at 100 until CaretChanged
    // scrolls it as the caret needs.
    viewStart_ = std::min(viewStart_, start);
    cursor_ = anchor_ = start + static_cast<int>(inserted.size());
    CaretChanged();
}

bool LongTextEditor::event(QEvent* event)
{
    // The editing keys are the editor's own, not the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        // Qt sends this event before it tries a key as a shortcut; accepting it makes the key
        // arrive as an ordinary key press.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (CommandFor(key) || IsBackspace(key) || IsTextInput(key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void LongTextEditor::keyPressEvent(QKeyEvent* event)
{
    // Every key stays here: an edit ends only by the keys the grid takes before they arrive.
    event->accept();
    struct Movement {
        QKeySequence::StandardKey key;
        Step step;
        bool mark;
    };
    // The text is a single line here, so the line keys and the block keys both lead to the start
    // or the end of the whole text.
    static constexpr Movement kMovements[] = {
        {QKeySequence::MoveToNextChar, Step::NextCharacter, false},
        {QKeySequence::MoveToPreviousChar, Step::PreviousCharacter, false},
        {QKeySequence::SelectNextChar, Step::NextCharacter, true},
        {QKeySequence::SelectPreviousChar, Step::PreviousCharacter, true},
        {QKeySequence::MoveToNextWord, Step::NextWord, false},
        {QKeySequence::MoveToPreviousWord, Step::PreviousWord, false},
        {QKeySequence::SelectNextWord, Step::NextWord, true},
        {QKeySequence::SelectPreviousWord, Step::PreviousWord, true},
        {QKeySequence::MoveToStartOfLine, Step::Start, false},
        {QKeySequence::MoveToEndOfLine, Step::End, false},
        {QKeySequence::MoveToStartOfBlock, Step::Start, false},
        {QKeySequence::MoveToEndOfBlock, Step::End, false},
        {QKeySequence::SelectStartOfLine, Step::Start, true},
        {QKeySequence::SelectEndOfLine, Step::End, true},
        {QKeySequence::SelectStartOfBlock, Step::Start, true},
        {QKeySequence::SelectEndOfBlock, Step::End, true},
    };
    for (const Movement& movement : kMovements) {
        if (event->matches(movement.key)) {
            Move(movement.step, movement.mark);
            return;
        }
    }
    if (const std::optional<Command> command = CommandFor(event)) {
        switch (*command) {
        case Command::SelectAll: selectAll(); break;
        case Command::Copy: copy(); break;
        case Command::Cut: cut(); break;
        case Command::Paste: paste(); break;
        case Command::Undo: undo(); break;
        case Command::Redo: redo(); break;
        case Command::DeleteNext: DeleteTo(Step::NextCharacter); break;
        case Command::DeleteWordAfter: DeleteTo(Step::NextWord); break;
        case Command::DeleteWordBefore: DeleteTo(Step::PreviousWord); break;
        case Command::DeleteToEnd: DeleteTo(Step::End); break;
        }
        return;
    }
    // Typing comes last, after every movement and command has been ruled out. It replaces the
    // selection, or inserts at the caret when that is empty.
    if (IsBackspace(event))
        Backspace();
    else if (IsTextInput(event))
        Replace(std::min(anchor_, cursor_), std::abs(cursor_ - anchor_), event->text(), true);
}

// Handles one event in a fixed order: the selection goes, the committed text enters the text, the
// new preedit replaces the old one, and then the attributes place caret, formats or selection. The
// preedit itself never enters text_ or the undo history.
void LongTextEditor::inputMethodEvent(QInputMethodEvent* event)
{
    // The input method counts selection positions in the surrounding text it was shown.
    const int surroundingStart = SurroundingStart();
    // An event that only moves the caret or sets a selection is not input, and must not delete the
    // selected text.
    const bool input = !event->commitString().isEmpty() || event->replacementLength() > 0 ||
                       event->preeditString() != preedit_;
    if (input && hasSelectedText())
        Replace(selectionStart(), std::abs(cursor_ - anchor_), QString(), false);
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const int size = static_cast<int>(text_.size());
        // The replacement start counts from the caret, and is often negative: caret 10, start -3
        // and length 3 replace 7 to 10. Both values are clamped to the text.
        const int start = std::clamp(cursor_ + event->replacementStart(), 0, size);
        Replace(start, std::clamp(event->replacementLength(), 0, size - start), event->commitString(), false);
    }
    preedit_ = event->preeditString();
    // These defaults, a visible caret at the preedit's end, hold unless a Cursor attribute below
    // says otherwise; one with length 0 hides the caret.
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditCursorShown_ = true;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = std::clamp(attribute.start, 0, static_cast<int>(preedit_.size()));
            preeditCursorShown_ = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                preeditFormats_.push_back({attribute.start, attribute.length, format});
        } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
            // The size is read again because a commit may have changed it, while surroundingStart
            // is still the one from before the edits. If that is 1488, a selection at 500 of
            // length 12 runs from 1988 to 2000.
            const int size = static_cast<int>(text_.size());
            anchor_ = std::clamp(surroundingStart + attribute.start, 0, size);
            cursor_ = std::clamp(surroundingStart + attribute.start + attribute.length, 0, size);
        }
    }
    // An input method that sends no usable format still gets its preedit underlined, so that it
    // can be told from the text.
    if (!preedit_.isEmpty() && preeditFormats_.isEmpty()) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        preeditFormats_.push_back({0, static_cast<int>(preedit_.size()), underlined});
    }
    typingMerges_ = false;
    // Comes after the preedit and caret are stored, because scrolling the caret into view takes
    // both into account.
    CaretChanged();
    event->accept();
}

QVariant LongTextEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const int surroundingStart = SurroundingStart();
    // The end of the window must not split a surrogate pair either, or the input method would be
    // handed half a character.
    const int surroundingEnd = NotInsidePair(text_, std::min(static_cast<int>(text_.size()), cursor_ + kSurrounding));
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImReadOnly:
        return false;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return CaretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        // Relative to the window, not the text: a caret at 2000 with the window starting at 1488
        // is reported as 512.
        return cursor_ - surroundingStart;
    case Qt::ImAnchorPosition:
        // An anchor outside the window is reported at its nearer edge, as the input method cannot
        // place it elsewhere: anchor 100 with the window at 1488 gives 0.
        return std::clamp(anchor_, surroundingStart, surroundingEnd) - surroundingStart;
    case Qt::ImSurroundingText:
        return text_.mid(surroundingStart, surroundingEnd - surroundingStart);
    case Qt::ImTextBeforeCursor:
        return text_.mid(surroundingStart, cursor_ - surroundingStart);
    case Qt::ImTextAfterCursor:
        return text_.mid(cursor_, surroundingEnd - cursor_);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImAbsolutePosition:
        return cursor_;
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// A press soon after a double click, where it was, is a triple click: it selects the whole
// text, as in the line edit.
void LongTextEditor::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QStyleHints* const hints = QGuiApplication::styleHints();
    const bool tripleClick =
        doubleClick_ &&
        event->timestamp() - doubleClick_->first < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
        (event->position().toPoint() - doubleClick_->second).manhattanLength() < hints->startDragDistance();
    // Cleared only after the test above has read it. A fourth press therefore places the caret
    // instead of selecting everything again.
    doubleClick_.reset();
    if (tripleClick)
        selectAll();
    else
        MoveCaret(PositionAt(event->position().x()), event->modifiers() & Qt::ShiftModifier);
}

void LongTextEditor::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // The anchor stays where the press put it, or at the word's start after a double click, and
    // the caret follows the pointer.
    if (event->buttons() & Qt::LeftButton)
        MoveCaret(PositionAt(event->position().x()), true);
}

// Where the desktop has a selection clipboard (X11), a mouse selection goes there and the
// middle button pastes it at the pointer, as in the line edit.
void LongTextEditor::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    QClipboard* const clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton && hasSelectedText()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        const QString pasted = clipboard->text(QClipboard::Selection);
        // This also clears any selection, so the pasted text is inserted at the pointer and
        // replaces nothing.
        MoveCaret(PositionAt(event->position().x()), false);
        if (!pasted.isEmpty())
            Replace(cursor_, 0, pasted, false);
    }
}

// Selects the word under the pointer, without the spaces after it.
void LongTextEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int position = PositionAt(event->position().x());
    // Searching back from one character further finds the word that starts right at the pointer.
    // In "one two" with the pointer at 4, going back from 5 gives 4; from 4 it would give 0.
    const int wordStart = StepFrom(std::min(position + 1, static_cast<int>(text_.size())), Step::PreviousWord);
    int wordEnd = StepFrom(wordStart, Step::NextWord);
    // The next word's start lies behind the spaces: in "one two" a double click at 1 gives 4,
    // which is cut back to 3. The cut never goes before the pointer.
    while (wordEnd > position && wordEnd > wordStart && text_[wordEnd - 1].isSpace())
        --wordEnd;
    anchor_ = wordStart;
    MoveCaret(wordEnd, true);
    doubleClick_.emplace(event->timestamp(), event->position().toPoint());
}

// The line edit's menu, each item enabled as it is there.
void LongTextEditor::SetSpelling(WindowSpelling* spelling)
{
    if (spelling == spelling_)
        return;
    // A former checker must no longer repaint this editor. As the checker is not owned, it has to
    // outlive its use here or be replaced with null first.
    if (spelling_)
        disconnect(spelling_, nullptr, this, nullptr);
    spelling_ = spelling;
    // A repaint is enough: the misspelt ranges are not stored but asked for again whenever the
    // view is laid out.
    if (spelling_)
        connect(spelling_, &WindowSpelling::Changed, this, qOverload<>(&QWidget::update));
}

void LongTextEditor::CheckSpellingAgainst(const QString& source)
{
    spellingSource_ = source.size() < TranslationGrid::kLongTextLength ? source : QString();
}

// Has to be true before MisspeltIn is called, which uses spelling_ without checking it.
bool LongTextEditor::Spelt() const { return spelling_ && !readOnly_ && preedit_.isEmpty(); }

std::vector<std::pair<int, int>> LongTextEditor::MisspeltIn(int start, int end) const
{
    std::vector<std::pair<int, int>> ranges;
    // The checker sees only the piece, so its ranges are shifted back: with start 300, a range at
    // 5 of length 4 becomes 305 and 4.
    for (const parlex::TextRange& range : spelling_->MisspeltRanges(text_.mid(start, end - start), spellingSource_))
        ranges.emplace_back(start + static_cast<int>(range.start), static_cast<int>(range.length));
    return ranges;
}

void LongTextEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto run) {
        QAction* item = menu.addAction(text, this, run);
        item->setShortcut(key);
        item->setEnabled(enabled);
    };
    const bool selected = hasSelectedText();
    const bool pastable = !QGuiApplication::clipboard()->text().isEmpty();
    add(tr("&Undo"), QKeySequence::Undo, done_ > 0, [this] { undo(); });
    add(tr("&Redo"), QKeySequence::Redo, done_ < history_.size(), [this] { redo(); });
    menu.addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selected, [this] { cut(); });
    add(tr("&Copy"), QKeySequence::Copy, selected, [this] { copy(); });
    add(tr("&Paste"), QKeySequence::Paste, pastable, [this] { paste(); });
    // Enabled only with a selection, which DeleteTo then removes, so the step given here is not
    // taken.
    add(tr("Delete"), QKeySequence::Delete, selected, [this] { DeleteTo(Step::NextCharacter); });
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !text_.isEmpty(), [this] { selectAll(); });
    // The words around the place clicked: a word is far shorter than this reach.
    constexpr int kReach = 200;
    const int at = PositionAt(event->pos().x());
    const int from = NotInsidePair(text_, std::max(0, at - kReach));
    const int to = NotInsidePair(text_, std::min(static_cast<int>(text_.size()), at + kReach));
    for (const auto& [start, length] : Spelt() ? MisspeltIn(from, to) : std::vector<std::pair<int, int>>()) {
        // Both edges count as inside: a word at 10 of length 5 is met by positions 10 to 15, 15
        // being the gap behind its last letter.
        if (at < start || at > start + length)
            continue;
        // A chosen suggestion goes through Replace and so can be undone like any other edit. The
        // range keeps its full length even where ampersands were taken out of the word passed on.
        AddSpellingItems(
            menu, *spelling_, text_.mid(start, length).remove(QLatin1Char('&')),
            [this, start, length](const QString& suggestion) { Replace(start, length, suggestion, false); },
            [this](const QString& message) { emit SpellingFailed(message); });
        break;
    }
    menu.exec(event->globalPos());
}
