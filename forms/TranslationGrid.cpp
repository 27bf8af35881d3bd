#include "TranslationGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCharFormat>
#include <QMenuBar>
#include <QMouseEvent>
#include <algorithm>
#include <limits>
#include <memory>

#include "CellColours.h"
#include "SpellingMenus.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "WindowSpelling.h"

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent)
{
    // Once the line edit is done with the change: a paste, a click or a move of the caret
    // may drop the formats the underlines are drawn with while it handles them.
    underlineTimer_.setSingleShot(true);
    underlineTimer_.setInterval(0);
    connect(&underlineTimer_, &QTimer::timeout, this, &CellEditor::Underline);
    connect(this, &QLineEdit::textChanged, &underlineTimer_, qOverload<>(&QTimer::start));
    connect(this, &QLineEdit::cursorPositionChanged, &underlineTimer_, qOverload<>(&QTimer::start));
    setFrame(false);
    // Text 2 pixels in from the cell's left and top edges, like the cells draw theirs.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextMargins(0, 1, 0, 0);
    setAutoFillBackground(true);
    // Not the line edit's default of 32767, which would cut a longer cell on opening.
    setMaxLength(std::numeric_limits<int>::max());
    hide();
}

void CellEditor::SetShaped(bool shaped)
{
    QFont shown = font();
    shown.setStyleStrategy(shaped ? QFont::PreferDefault : QFont::PreferNoShaping);
    if (shown != font())
        setFont(shown);
}

void CellEditor::CheckSpellingAgainst(const QString& source, bool checked)
{
    source_ = source;
    checked_ = checked;
}

void CellEditor::Underline()
{
    if (composing_)
        return;
    const bool underlined = spelling_ && checked_ && text().size() < TranslationGrid::kShapedLength;
    ShowUnderlines(underlined ? spelling_->MisspeltRanges(text(), source_) : std::vector<parlex::TextRange>());
}

// The line edit draws formats only of an input method's text: the underlines go to it as such
// formats, with no text composed.
void CellEditor::ShowUnderlines(std::vector<parlex::TextRange> ranges)
{
    if (ranges.empty() && underlined_.empty())
        return;
    underlined_ = std::move(ranges);
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    QList<QInputMethodEvent::Attribute> attributes;
    for (const parlex::TextRange& range : underlined_)
        attributes.push_back({QInputMethodEvent::TextFormat, static_cast<int>(range.start) - cursorPosition(),
                              static_cast<int>(range.length), format});
    QInputMethodEvent formats(QString(), attributes);
    QLineEdit::inputMethodEvent(&formats);
}

void CellEditor::inputMethodEvent(QInputMethodEvent* event)
{
    composing_ = !event->preeditString().isEmpty();
    if (composing_)
        underlined_.clear();  // the composition's formats stand in for them meanwhile
    QLineEdit::inputMethodEvent(event);
    Underline();
}

void CellEditor::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (const std::optional<parlex::TextRange> range = RangeAt(underlined_, cursorPositionAt(event->pos()))) {
        const int start = static_cast<int>(range->start), length = static_cast<int>(range->length);
        const QString word = text().mid(start, length).remove(QLatin1Char('&'));
        AddSpellingItems(
            *menu, *spelling_, word,
            [this, start, length](const QString& suggestion) {
                setSelection(start, length);
                insert(suggestion);
            },
            [this](const QString& message) { emit SpellingFailed(message); });
    }
    menu->exec(event->globalPos());
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    // An edit ends only by the keys the grid hands on; any other key the line edit has no use
    // for (Page Up, Ctrl+Home, ...) must not reach the grid and move the current cell.
    QLineEdit::keyPressEvent(event);
    event->accept();
}

namespace {

bool IsPlainKey(const QKeyEvent* event, Qt::Key key)
{
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A key that types a character: code 32 and up, without Ctrl, Alt or Meta.
bool TypesCharacter(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.front() >= QLatin1Char(' ') && text.front() != QChar(0x7F);
}

// F2 belongs to the grid and its editor while they have the focus, not to the menu shortcut:
// true when `event` is that key's shortcut override, which is then claimed.
bool ClaimF2(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !IsPlainKey(static_cast<QKeyEvent*>(event), Qt::Key_F2))
        return false;
    event->accept();
    return true;
}

}  // namespace

TranslationGrid::TranslationGrid(QWidget* parent)
    : QTableView(parent), editor_(new CellEditor(viewport())), longEditor_(new LongTextEditor(viewport()))
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);

    // Uniform rows and fixed sections: the views do no per-row work, whatever the row count.
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(kDefaultRowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);

    UseReadableSelection();

    MatchLongEditor();
    // A closed editor passes the focus to the grid: whatever hands the focus back to the
    // widget that had it (the menu bar after its menus, a window after a dialog) reaches the
    // current cell, not a hidden editor.
    editor_->setFocusProxy(this);
    longEditor_->setFocusProxy(this);
    editor_->installEventFilter(this);
    longEditor_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TranslationGrid::OnFocusChanged);
}

// The application's focus signal must not reach a grid half torn down: destroying a widget
// that has the focus moves the focus, which raises that signal while only QWidget is left.
TranslationGrid::~TranslationGrid()
{
    disconnect(qApp, nullptr, this, nullptr);
}

QWidget* TranslationGrid::EditorWidget() const
{
    return WithEditor([](auto* editor) -> QWidget* { return editor; });
}

QString TranslationGrid::EditorText() const
{
    return WithEditor([](auto* editor) { return editor->text(); });
}

// The long-text editor takes the line edit's font and colours, the window's choice for the
// column and row, but always shaped: it lays out only the piece in view.
void TranslationGrid::MatchLongEditor()
{
    QFont shaped = editor_->font();
    shaped.setStyleStrategy(QFont::PreferDefault);
    longEditor_->setFont(shaped);
    longEditor_->setPalette(editor_->palette());
}

void TranslationGrid::SetSpelling(WindowSpelling* spelling)
{
    spelling_ = spelling;
    editor_->SetSpelling(spelling);
    connect(spelling, &WindowSpelling::Changed, editor_, &CellEditor::Underline);
    connect(editor_, &CellEditor::SpellingFailed, this, &TranslationGrid::SpellingFailed);
    connect(longEditor_, &LongTextEditor::SpellingFailed, this, &TranslationGrid::SpellingFailed);
}

void TranslationGrid::SetTableModel(TableModel* model, TableDoor* tableDoor)
{
    model_ = model;
    tableDoor_ = tableDoor;
    setModel(model);
    // Painting a header section asks whether its column is selected, which visits every row.
    // Header sections are never selected here, so the header gets a selection of its own.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model, horizontalHeader()));
    // Connected after the selection model's own handling, which has moved the current cell
    // off the removed rows by then.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TranslationGrid::SelectCurrent);
}

int TranslationGrid::CurrentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : parlex::SourceColumn;
}

int TranslationGrid::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? TableModel::TableRow(current) : 1;
}

void TranslationGrid::SetCurrentColumn(int column)
{
    MoveCurrentTo(model_->IndexOf(column, CurrentRow()));
}

void TranslationGrid::SetCurrentRow(int row)
{
    model_->RevealRow(row);
    MoveCurrentTo(model_->IndexOf(CurrentColumn(), row));
}

QItemSelectionRange TranslationGrid::SelectedBlock() const
{
    const QModelIndex current = currentIndex();
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (!range.contains(current))
            continue;
        const int left = std::max(range.left(), static_cast<int>(parlex::SourceColumn));
        return QItemSelectionRange(model_->index(range.top(), left), range.bottomRight());
    }
    return QItemSelectionRange(current);
}

// Commands move the current cell with their shortcut's Ctrl or Shift still held; the view's own
// setCurrentIndex would read those keys as extending the selection, leaving the cell left
// marked beside the one typing edits. A command's move selects the new cell alone.
void TranslationGrid::MoveCurrentTo(const QModelIndex& target)
{
    if (target.isValid() && target != currentIndex())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

bool TranslationGrid::CommitEdit()
{
    if (!IsEditing())
        return true;
    if (composing_) {
        // The input method hands over what it still holds, into the editor; cleared first, so
        // that hand-over does not move the focus in the middle of this commit. A composition
        // that leaves nothing typed was no edit, and the cell keeps its text.
        composing_ = false;
        QGuiApplication::inputMethod()->commit();
        if (EditorText().isEmpty()) {
            CloseEditor();
            return true;
        }
    }
    const int column = editIndex_.column();
    const TextRefusal refusal = tableDoor_->StoreText(column, TableModel::TableRow(editIndex_), EditorText());
    if (refusal.Refused()) {
        // The editor shows a line break as a space: selected, it is found in a long text.
        if (refusal.lineBreakAt >= 0)
            WithEditor([&](auto* editor) { editor->setSelection(static_cast<int>(refusal.lineBreakAt), 1); });
        emit EditRejected(refusal, column);
        EditorWidget()->setFocus();
        return false;
    }
    CloseEditor();
    return true;
}

void TranslationGrid::DiscardEdit()
{
    if (IsEditing())
        CloseEditor();
}

void TranslationGrid::PlaceEditor()
{
    if (IsEditing())
        EditorWidget()->setGeometry(visualRect(editIndex_));
}

// Opens an edit on the current cell, the editor shown over it holding `text` but not yet
// focused. False on a key cell.
bool TranslationGrid::ShowEditor(const QString& text)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.column() == parlex::KeyColumn)
        return false;
    editIndex_ = current;
    longText_ = text.size() >= kLongTextLength;
    if (!longText_)
        editor_->SetShaped(text.size() < kShapedLength);
    const bool translation = current.column() == parlex::DestinationColumn;
    const QString source = translation ? model_->EditText(parlex::SourceColumn, TableModel::TableRow(current)) : QString();
    editor_->CheckSpellingAgainst(source, translation);
    longEditor_->CheckSpellingAgainst(source);
    longEditor_->SetSpelling(translation ? spelling_ : nullptr);
    WithEditor([&](auto* editor) { editor->setText(text); });
    PlaceEditor();
    EditorWidget()->setFocusProxy(nullptr);
    EditorWidget()->show();
    return true;
}

void TranslationGrid::OpenEditor(const QString& text, bool selectAll)
{
    if (!ShowEditor(text))
        return;
    EditorWidget()->setFocus();
    WithEditor([&](auto* editor) {
        if (selectAll)
            editor->selectAll();
        else
            editor->end(false);
    });
}

// An edit of the whole text of `cell`, the current one, selected. Bytes its code page does not
// define show as U+FFFD, and the editor's tooltip names them.
void TranslationGrid::EditCellText(const QModelIndex& cell)
{
    const int row = TableModel::TableRow(cell);
    const QString text = model_->EditText(cell.column(), row);
    OpenEditor(text, true);
    if (text.contains(QChar(0xFFFD)))
        EditorWidget()->setToolTip(model_->UndefinedBytesNote(cell.column(), row));
}

// The composition committed or was cancelled: the editor takes the focus with what it holds,
// or closes when that is nothing.
void TranslationGrid::EndComposition()
{
    composing_ = false;
    if (EditorText().isEmpty())
        CloseEditor();
    else
        EditorWidget()->setFocus();
}

void TranslationGrid::CloseEditor()
{
    editIndex_ = QPersistentModelIndex();
    composing_ = false;
    if (EditorWidget()->hasFocus())
        setFocus();
    EditorWidget()->hide();
    EditorWidget()->setFocusProxy(this);
    EditorWidget()->setToolTip(QString());
    // The editors keep the text, its undo steps and, in the line edit, the layout of every
    // glyph: megabytes for a long text.
    WithEditor([](auto* editor) { editor->setText(QString()); });
    longText_ = false;
}

// Keeps the current cell inside the selection, so typing never edits a cell that is not marked.
void TranslationGrid::SelectCurrent()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void TranslationGrid::OnFocusChanged(QWidget* old, QWidget* now)
{
    // Only a move to another control of this window ends the edit; a dialog or another
    // application taking the focus for a while does not, nor does the menu bar, which hands
    // the focus back to the editor when its menus close. While a composition runs, the grid
    // holds the focus for the editor.
    const bool fromEdit = old == EditorWidget() || (composing_ && old == this) || qobject_cast<QMenuBar*>(old);
    if (IsEditing() && fromEdit && now && now != EditorWidget() && now->window() == window() &&
        !qobject_cast<QMenuBar*>(now))
        CommitEdit();
}

// The selection keeps its colours when the grid does not have the focus, and its text stays
// readable on it under whatever palette the application has.
void TranslationGrid::UseReadableSelection()
{
    setPalette(ReadableSelection(QApplication::palette(this)));
}

bool TranslationGrid::event(QEvent* event)
{
    // A new application palette reaches the grid as a change of the roles it inherits; its own
    // roles set again from the same palette are no change, so this settles at once.
    if (event->type() == QEvent::PaletteChange)
        UseReadableSelection();
    if (ClaimF2(event))
        return true;
    return QTableView::event(event);
}

bool TranslationGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange))
        MatchLongEditor();
    if (watched == editor_ || watched == longEditor_) {
        if (ClaimF2(event))
            return true;
        if (event->type() == QEvent::KeyPress)
            return HandleEditorKey(static_cast<QKeyEvent*>(event));
    } else if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        return HandleHeaderPress(static_cast<QMouseEvent*>(event));
    }
    return QTableView::eventFilter(watched, event);
}

bool TranslationGrid::HandleEditorKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitEdit();
        return true;
    case Qt::Key_Escape:
        // The cell keeps its text: nothing typed since the edit opened is stored.
        DiscardEdit();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    case Qt::Key_Left:
        if (WithEditor([](auto* editor) { return editor->cursorPosition() != 0 || editor->hasSelectedText(); }))
            return false;
        break;
    case Qt::Key_Right:
        if (WithEditor([](auto* editor) {
                return editor->cursorPosition() != editor->text().size() || editor->hasSelectedText();
            }))
            return false;
        break;
    default:
        return false;
    }
    if (CommitEdit())
        QTableView::keyPressEvent(event);
    return true;
}

bool TranslationGrid::HandleHeaderPress(QMouseEvent* event)
{
    const int column = horizontalHeader()->logicalIndexAt(event->position().toPoint());
    setFocus(Qt::MouseFocusReason);
    if (column >= 0)
        emit CellSelected(column, 0);
    return false;  // the header goes on: a press on a column's edge starts a resize
}

void TranslationGrid::keyPressEvent(QKeyEvent* event)
{
    if (composing_) {
        QApplication::sendEvent(EditorWidget(), event);
        return;
    }
    const QModelIndex current = currentIndex();
    const bool onTextCell = current.isValid() && current.column() != parlex::KeyColumn;
    for (const QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
        if (onTextCell && event->matches(key)) {
            emit ClipboardKey(key);
            return;
        }
    }
    if (onTextCell && (IsPlainKey(event, Qt::Key_F2) || IsPlainKey(event, Qt::Key_Backspace))) {
        EditCellText(current);
        return;
    }
    if (onTextCell && TypesCharacter(event)) {
        OpenEditor(event->text(), false);
        return;
    }
    QTableView::keyPressEvent(event);
}

// A composition over the current cell opens the editor with its text, as a typed character
// does: the cell's text is replaced when the edit is committed. The grid keeps the focus while
// the composition runs (an input method ends it when the focus moves) and answers the input
// method's questions from the editor.
void TranslationGrid::inputMethodEvent(QInputMethodEvent* event)
{
    const bool commits = !event->commitString().isEmpty();
    const bool preedits = !event->preeditString().isEmpty();
    // Only a preedit gone empty ends the composition: a Hangul input method commits each
    // syllable together with the first preedit of the next, and goes on composing.
    const bool ends = !preedits;
    if (IsEditing()) {
        QApplication::sendEvent(EditorWidget(), event);
        if (composing_ && ends)
            EndComposition();
        return;
    }
    if ((!commits && !preedits) || !ShowEditor(QString())) {
        event->ignore();
        return;
    }
    QApplication::sendEvent(EditorWidget(), event);
    composing_ = true;
    if (ends)
        EndComposition();
}

QVariant TranslationGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (composing_) {
        const QVariant answer = EditorWidget()->inputMethodQuery(query);
        const QPoint offset = EditorWidget()->mapTo(this, QPoint());
        if (answer.typeId() == QMetaType::QRect)
            return answer.toRect().translated(offset);
        if (answer.typeId() == QMetaType::QRectF)
            return answer.toRectF().translated(offset);
        return answer;
    }
    const QModelIndex current = currentIndex();
    if (query == Qt::ImCursorRectangle && current.isValid()) {
        // A composition appears at the start of the current cell, where the editor will open.
        const QRect cell = visualRect(current).translated(viewport()->pos());
        return QRect(cell.topLeft(), QSize(1, cell.height()));
    }
    return QTableView::inputMethodQuery(query);
}

void TranslationGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (!pressed.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (IsEditing()) {
        // The press moved the focus out of the editor, and the commit that this caused was
        // refused and shown: the focus went back to the editor. Asked of the window, since
        // after a message box the window may not be active again yet.
        if (window()->focusWidget() == EditorWidget() || !CommitEdit())
            return;
    }
    if (pressed.column() == parlex::KeyColumn) {
        setFocus(Qt::MouseFocusReason);
        emit CellSelected(pressed.column(), TableModel::TableRow(pressed));
        return;
    }
    const bool wasCurrent = pressed == currentIndex();
    QTableView::mousePressEvent(event);
    if (wasCurrent)
        emit CellSelected(pressed.column(), TableModel::TableRow(pressed));
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier))
        EditCellText(pressed);
}

void TranslationGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The view clears the selection on a release outside the cells; the current cell stays.
    QTableView::mouseReleaseEvent(event);
    SelectCurrent();
}

QModelIndex TranslationGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (target.isValid() && target.column() == parlex::KeyColumn)
        return model_->index(target.row(), parlex::SourceColumn);
    return target;
}

void TranslationGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    if (current.column() == parlex::KeyColumn) {
        selectionModel()->setCurrentIndex(model_->index(current.row(), parlex::SourceColumn),
                                          QItemSelectionModel::NoUpdate);
        return;
    }
    if (IsEditing() && editIndex_ != current)
        CommitEdit();
    emit CellSelected(current.column(), TableModel::TableRow(current));
    emit CurrentCellChanged(current.column(), TableModel::TableRow(current));
}

void TranslationGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    PlaceEditor();
}

void TranslationGrid::updateGeometries()
{
    QTableView::updateGeometries();
    PlaceEditor();
}

void TranslationGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // A source load that shortened the table took the edit's row away: the edit dates from
    // before the load and goes unstored, as the load drops every edit in its column.
    const bool rowGone = IsEditing() && editIndex_.row() >= start && editIndex_.row() <= end &&
                         TableModel::TableRow(editIndex_) >= tableDoor_->Table().RowCount();
    if (rowGone)
        CloseEditor();
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}
