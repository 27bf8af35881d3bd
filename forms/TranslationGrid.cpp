#include "TranslationGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "TableEditor.h"
#include "TableModel.h"

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    // Text 2 pixels in from the cell's left and top edges, like the cells draw theirs.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextMargins(0, 1, 0, 0);
    setAutoFillBackground(true);
    hide();
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    // An edit ends only by the keys the grid hands on; any other key the line edit has no use
    // for (Escape, Page Up, Ctrl+Home, ...) must not reach the grid and move the current cell.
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
    : QTableView(parent), editor_(new CellEditor(viewport()))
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
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(kDefaultRowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);

    // The selection keeps the highlight colours when the grid does not have the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);

    editor_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TranslationGrid::OnFocusChanged);
}

void TranslationGrid::SetTableModel(TableModel* model, TableEditor* tableEditor)
{
    model_ = model;
    tableEditor_ = tableEditor;
    setModel(model);
    // Painting a header section asks whether its column is selected, which visits every row.
    // Header sections are never selected here, so the header gets a selection of its own.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model, horizontalHeader()));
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
    const QModelIndex target = model_->IndexOf(column, CurrentRow());
    if (target.isValid() && target != currentIndex())
        setCurrentIndex(target);
}

void TranslationGrid::SetCurrentRow(int row)
{
    const QModelIndex target = model_->IndexOf(CurrentColumn(), row);
    if (target.isValid() && target != currentIndex())
        setCurrentIndex(target);
}

bool TranslationGrid::CommitEdit()
{
    if (!IsEditing())
        return true;
    const int column = editIndex_.column();
    const TextRefusal refusal = tableEditor_->StoreText(column, TableModel::TableRow(editIndex_), editor_->text());
    if (refusal.Refused()) {
        // The editor shows a line break as a space: selected, it is found in a long text.
        if (refusal.lineBreakAt >= 0)
            editor_->setSelection(static_cast<int>(refusal.lineBreakAt), 1);
        emit EditRejected(refusal, column);
        editor_->setFocus();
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
        editor_->setGeometry(visualRect(editIndex_));
}

void TranslationGrid::OpenEditor(const QString& text, bool selectAll)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.column() == parlex::KeyColumn)
        return;
    editIndex_ = current;
    editor_->setText(text);
    PlaceEditor();
    editor_->show();
    editor_->setFocus();
    if (selectAll)
        editor_->selectAll();
    else
        editor_->end(false);
}

void TranslationGrid::CloseEditor()
{
    editIndex_ = QPersistentModelIndex();
    if (editor_->hasFocus())
        setFocus();
    editor_->hide();
}

void TranslationGrid::OnFocusChanged(QWidget* old, QWidget* now)
{
    // Only a move to another control of this window ends the edit; a dialog or another
    // application taking the focus for a while does not.
    if (IsEditing() && old == editor_ && now && now != editor_ && now->window() == window())
        CommitEdit();
}

bool TranslationGrid::event(QEvent* event)
{
    if (ClaimF2(event))
        return true;
    return QTableView::event(event);
}

bool TranslationGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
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
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    case Qt::Key_Left:
        if (editor_->cursorPosition() != 0 || editor_->hasSelectedText())
            return false;
        break;
    case Qt::Key_Right:
        if (editor_->cursorPosition() != editor_->text().size() || editor_->hasSelectedText())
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
    return true;
}

void TranslationGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool onTextCell = current.isValid() && current.column() != parlex::KeyColumn;
    if (onTextCell && (IsPlainKey(event, Qt::Key_F2) || IsPlainKey(event, Qt::Key_Backspace))) {
        OpenEditor(model_->CellText(current.column(), TableModel::TableRow(current)), true);
        return;
    }
    if (onTextCell && TypesCharacter(event)) {
        OpenEditor(event->text(), false);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TranslationGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (!pressed.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (IsEditing()) {
        // Still open with the focus back in it: the commit of the focus move was refused.
        if (editor_->hasFocus() || !CommitEdit())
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
        OpenEditor(model_->CellText(pressed.column(), TableModel::TableRow(pressed)), true);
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
