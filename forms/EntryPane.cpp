/*
 * Shows one table row in full and writes the edited translation back through TableDoor::StoreText.
 * ShowRow fills every field afresh, while Refresh rereads the row but keeps an unsaved
 * translation. Source and translation each sit in a stack of two editors, of which one holds the
 * text and the other is empty, so code that needs the translation asks TranslationEditor() which
 * is in use. Enter, a focus move inside the window and outside callers all end in CommitEdit. The
 * flag committing_ marks a store in progress, so that refreshes and focus changes caused by it do
 * not start another.
 */
#include "EntryPane.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>

#include "EntryTextBox.h"
#include "LongTextEditor.h"
#include "ProblemMarks.h"
#include "SuggestionList.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "word_diff.h"

namespace {

constexpr int kBoxMinimumHeight = 40;

QLabel* MakeTextLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Entries may hold markup such as <b>; as plain text it is shown letter for letter and not
    // rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

EntryTextBox* MakeBox(bool editable, const QString& name, QWidget* parent)
{
    auto* box = new EntryTextBox(editable, parent);
    box->setMinimumHeight(kBoxMinimumHeight);
    box->setAccessibleName(name);
    return box;
}

// The box and, for long texts, the long-text editor in its place.
QStackedWidget* Stack(QWidget* box, LongTextEditor* longText, QWidget* parent)
{
    auto* stack = new QStackedWidget(parent);
    // Its height is the layout's to share out, not the long-text editor's wish.
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // With the height hint ignored, this minimum is what keeps the stack from being squeezed away.
    stack->setMinimumHeight(kBoxMinimumHeight);
    stack->addWidget(box);
    stack->addWidget(longText);
    longText->show();
    return stack;
}

// Set only when it changes: each setting lays the widget out again.
void SetFont(QWidget* shown, const QFont& font)
{
    if (shown->font() != font)
        shown->setFont(font);
}

bool IsLong(const QString& text)
{
    // Counted in UTF-16 units; a text of exactly kLongTextLength is already long.
    return text.size() >= TranslationGrid::kLongTextLength;
}

QString Decoded(const parlex::CodePage& codePage, std::string_view bytes)
{
    const std::string utf8 = codePage.DecodeToUtf8(bytes);
    // The length is passed along, so a zero byte inside the text does not cut it short.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Turns ranges counted in code points into ranges in UTF-16 units, as the boxes count. For an
// emoji followed by "ab" the positions are 0, 2, 3, 4, so the range {1, 2} becomes start 2 and
// length 4 - 2 = 2. A range may reach the end of the text, because the positions have one entry
// past the last character.
std::vector<parlex::TextRange> InUtf16(const std::vector<parlex::TextRange>& ranges, const std::u32string& text)
{
    const std::vector<int> at = Utf16Positions(text);
    std::vector<parlex::TextRange> converted;
    for (const parlex::TextRange& range : ranges) {
        const int start = at[range.start];
        converted.push_back({static_cast<std::size_t>(start),
                             static_cast<std::size_t>(at[range.start + range.length] - start)});
    }
    return converted;
}

}  // namespace

EntryPane::EntryPane(const TableModel& model, TableDoor& tableDoor, const ProblemMarks& problems, QWidget* parent)
    : QWidget(parent), model_(model), tableDoor_(tableDoor), problems_(problems), key_(MakeTextLabel(this)),
      sourceBox_(MakeBox(false, tr("Source text"), this)),
      translationBox_(MakeBox(true, tr("Translation"), this)), longSource_(new LongTextEditor(this)),
      longTranslation_(new LongTextEditor(this)), commentsLabel_(MakeTextLabel(this)),
      problemsLabel_(MakeTextLabel(this)), previousBox_(MakeBox(false, tr("Previous source text"), this)),
      suggestions_(new SuggestionList(this))
{
    longSource_->setReadOnly(true);
    sourceStack_ = Stack(sourceBox_, longSource_, this);
    translationStack_ = Stack(translationBox_, longTranslation_, this);
    // The stacks must exist by now, since the layout places them, and the layout must exist before
    // ShowRow, which shows and hides rows of right_.
    BuildLayout();
    connect(translationBox_, &EntryTextBox::CommitRequested, this, [this] { CommitEdit(); });
    connect(translationBox_, &EntryTextBox::EditCancelled, this, &EntryPane::TakeBack);
    // Listens to the whole application because CommitOnLeaving needs to know both where the focus
    // was and where it went.
    connect(qApp, &QApplication::focusChanged, this, &EntryPane::CommitOnLeaving);
    connect(translationBox_, &EntryTextBox::LineBreakRefused, this, &EntryPane::RefuseLineBreak);
    longTranslation_->installEventFilter(this);
    ShowRow(0);
}

void EntryPane::BuildLayout()
{
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    // The two texts share the height equally, however long either is.
    auto* left = new QGridLayout;
    const QString captions[] = {tr("Key:"), tr("Source:"), tr("&Translation:")};
    QWidget* fields[] = {key_, sourceStack_, translationStack_};
    for (int row = 0; row < 3; ++row) {
        auto* caption = new QLabel(captions[row], this);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The buddy of the translation's caption is the stack, not an editor. Its focus proxy,
        // renewed in ShowTranslation, leads Alt and the letter to whichever editor is in use.
        caption->setBuddy(fields[row]);
        left->addWidget(caption, row, 0);
        left->addWidget(fields[row], row, 1);
        left->setRowStretch(row, row == 0 ? 0 : 1);
    }
    // A form layout, so that SetRowShown can hide a field together with its caption.
    right_ = new QFormLayout;
    right_->addRow(tr("Memory:"), suggestions_);
    right_->addRow(tr("Problems:"), problemsLabel_);
    right_->addRow(tr("Comments:"), commentsLabel_);
    right_->addRow(tr("Previous source:"), previousBox_);
    right_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    columns->addLayout(left, 3);
    columns->addLayout(right_, 2);
}

void EntryPane::ShowRow(int row)
{
    // Row 0, the header, stands for "no row" throughout the class. In a table of 5 rows, 1 to 4
    // are shown, while -1, 0 and 5 all become 0.
    row_ = row >= 1 && row < tableDoor_.Table().RowCount() ? row : 0;
    ShowKeyAndSource();
    ShowTranslation();
    ShowProblems();
    ShowComments();
    // Comes after ShowKeyAndSource, which refills the source box and so wipes its marks; this step
    // reads the new source text and marks it again.
    ShowPreviousSource();
    suggestions_->Clear();
}

void EntryPane::ShowSuggestions(int row, std::vector<parlex::memory::Suggestion> suggestions)
{
    // Suggestions for a row the pane has left are dropped, so they never stand beside another
    // entry.
    if (row != row_ || row == 0)
        return;
    suggestions_->Show(SourceUtf8(), std::move(suggestions));
}

const std::vector<parlex::memory::Suggestion>& EntryPane::Suggestions() const { return suggestions_->Suggestions(); }
QString EntryPane::SuggestionsText() const { return suggestions_->PlainText(); }
void EntryPane::HideSuggestions() { right_->setRowVisible(suggestions_, false); }

std::string EntryPane::SourceUtf8() const
{
    return row_ ? model_.Column(parlex::SourceColumn).codePage->DecodeToUtf8(tableDoor_.Table().Cell(parlex::SourceColumn, row_))
                : std::string();
}

// A translation typed and not stored yet stays as typed: the table changed by other hands.
void EntryPane::Refresh()
{
    // The table may have shrunk below the shown row. Then there is no cell left to store into, and
    // a typed text is dropped with the row.
    if (row_ >= tableDoor_.Table().RowCount()) {
        ShowRow(0);
        return;
    }
    // Read before any field is refilled. During a commit the typed text does not count as pending,
    // so a refresh in the middle of StoreText shows what the table now holds.
    const bool typed = !committing_ && Typed();
    const bool editing = translationBox_->hasFocus();
    const int caret = translationBox_->EntryCursor();
    ShowKeyAndSource();
    if (!typed)
        ShowTranslation();
    ShowProblems();
    ShowComments();
    ShowPreviousSource();
    // Refilling the box puts its caret at the start, so the old place is restored, but only if the
    // user was in the box and its text was really reloaded.
    if (editing && !typed)
        translationBox_->SetEntryCursor(caret);
}

void EntryPane::TakeBack()
{
    // Showing the row again refills the editor from the table, which is what discards the typing.
    // It clears the suggestions as well.
    ShowRow(row_);
}

void EntryPane::RefreshProblems(int firstRow, int lastRow)
{
    if (row_ >= firstRow && row_ <= lastRow)
        ShowProblems();
}

QWidget* EntryPane::TranslationEditor() const
{
    // The current page of the stack is the one record of which editor is in use; Typed,
    // TranslationText and CommitEdit all go by it.
    return translationStack_->currentWidget();
}

QString EntryPane::KeyText() const { return key_->text(); }
QString EntryPane::ProblemsText() const { return problemsLabel_->text(); }
QString EntryPane::CommentsText() const { return commentsLabel_->text(); }
QString EntryPane::PreviousSourceText() const { return previousBox_->EntryText(); }

QString EntryPane::SourceText() const
{
    return sourceStack_->currentWidget() == longSource_ ? longSource_->text() : sourceBox_->EntryText();
}

QString EntryPane::TranslationText() const
{
    return TranslationEditor() == longTranslation_ ? longTranslation_->text() : translationBox_->EntryText();
}

// Each text in its column's font; a long one in the long-text editor, the other box emptied.
void EntryPane::ShowKeyAndSource()
{
    key_->setText(row_ ? model_.CellText(parlex::KeyColumn, row_) : QString());
    const QString source = row_ ? model_.CellText(parlex::SourceColumn, row_) : QString();
    for (QWidget* shown : {static_cast<QWidget*>(sourceBox_), static_cast<QWidget*>(longSource_),
                           static_cast<QWidget*>(previousBox_)})
        SetFont(shown, model_.Column(parlex::SourceColumn).font);
    sourceStack_->setCurrentWidget(IsLong(source) ? static_cast<QWidget*>(longSource_) : sourceBox_);
    sourceBox_->SetEntryText(IsLong(source) ? QString() : source);
    // Must follow SetEntryText, which clears the term spans of the text before.
    sourceBox_->SetTermSpans(IsLong(source) ? std::vector<TermSpan>() : GlossaryTermsIn(problems_.Glossary(), source));
    longSource_->setText(IsLong(source) ? source : QString());
    longSource_->setCursorPosition(0);
    sourceStack_->setFocusProxy(sourceStack_->currentWidget());
}

void EntryPane::SetSpelling(WindowSpelling* spelling)
{
    // Each call adds connections, so calling this twice would raise SpellingFailed twice for one
    // failure.
    translationBox_->SetSpelling(spelling);
    longTranslation_->SetSpelling(spelling);
    connect(translationBox_, &EntryTextBox::SpellingFailed, this, &EntryPane::SpellingFailed);
    connect(longTranslation_, &LongTextEditor::SpellingFailed, this, &EntryPane::SpellingFailed);
}

void EntryPane::ShowTranslation()
{
    // Kept as the baseline Typed compares the long-text editor with; the box has its document's
    // modified flag instead.
    shownTranslation_ = row_ ? model_.EditText(parlex::DestinationColumn, row_) : QString();
    // The line edit shows a line break of a broken file as a space, and so does the long-text
    // editor; the box would take it for one of its own.
    const bool longText = IsLong(shownTranslation_) || shownTranslation_.contains(QLatin1Char('\n')) ||
                          shownTranslation_.contains(QLatin1Char('\r'));
    for (QWidget* shown : {static_cast<QWidget*>(translationBox_), static_cast<QWidget*>(longTranslation_)})
        SetFont(shown, model_.Column(parlex::DestinationColumn).font);
    // Asked before the page is switched, because afterwards TranslationEditor() may name the other
    // editor, which never had the focus.
    const bool focused = TranslationEditor()->hasFocus();
    translationStack_->setCurrentWidget(longText ? static_cast<QWidget*>(longTranslation_) : translationBox_);
    const QString source = row_ ? model_.EditText(parlex::SourceColumn, row_) : QString();
    // The source must be handed over before the text is set: setting the text highlights it, and
    // the spelling check of each line uses the source stored at that moment.
    translationBox_->CheckSpellingAgainst(source);
    longTranslation_->CheckSpellingAgainst(source);
    translationBox_->SetEntryText(longText ? QString() : shownTranslation_);
    longTranslation_->setText(longText ? shownTranslation_ : QString());
    longTranslation_->setCursorPosition(0);
    // Without a row there is no cell to store into, so nothing can be typed.
    translationStack_->setEnabled(row_ != 0);
    translationStack_->setFocusProxy(TranslationEditor());
    if (focused)
        TranslationEditor()->setFocus();
}

void EntryPane::ShowProblems()
{
    QStringList lines;
    if (row_)
        for (const ProblemMarks::Shown& problem : problems_.ProblemsOf(row_))
            lines.push_back(problem.detail.isEmpty() ? problem.check : problem.check + QStringLiteral(": ") + problem.detail);
    problemsLabel_->setText(lines.join(QLatin1Char('\n')));
    SetRowShown(problemsLabel_, !lines.isEmpty());
}

void EntryPane::ShowComments()
{
    const std::vector<parlex::EntryComment>& comments = tableDoor_.SourceComments();
    // The binary search needs the comments sorted by row. With comments at rows 2, 5 and 9, row 5
    // finds its own; row 6 stops at the one for 9, which the check of found->row then turns down.
    const auto found = std::lower_bound(comments.begin(), comments.end(), row_,
                                        [](const parlex::EntryComment& comment, int row) { return comment.row < row; });
    const bool has = row_ && found != comments.end() && found->row == row_;
    // The comment lines are raw bytes, read with the source column's code page.
    commentsLabel_->setText(has ? Decoded(*model_.Column(parlex::SourceColumn).codePage, found->lines) : QString());
    SetRowShown(commentsLabel_, has);
}

// The previous text of a row marked "source changed", the words it lost marked, and the
// words the source gained marked in the source box. With a long text on either side nothing
// is marked, and a long previous text shows its first TranslationGrid::kLongTextLength
// characters.
void EntryPane::ShowPreviousSource()
{
    const parlex::TranslationTable& table = tableDoor_.Table();
    // Stays npos, meaning nothing to show, unless there is a row, an earlier source has been set
    // and the row is marked as changed.
    std::size_t entry = parlex::FileEntries::npos;
    if (row_ && previous_ && problems_.SourceChanges().IsMarked(table, row_))
        entry = previous_->FirstWithKey(table.Cell(parlex::KeyColumn, row_));
    SetRowShown(previousBox_, entry != parlex::FileEntries::npos);
    if (entry == parlex::FileEntries::npos) {
        previousBox_->SetEntryText(QString());
        // SetPreviousSource calls this without refilling the source box, so marks from an earlier
        // comparison may still be there. The test saves a highlighting pass when there are none.
        if (!sourceBox_->MarkedRanges().empty())
            sourceBox_->SetMarkedRanges({});
        return;
    }
    const QString earlier = Decoded(*model_.Column(parlex::SourceColumn).codePage, previous_->Entries()[entry].text);
    const QString later = SourceText();
    if (IsLong(earlier) || IsLong(later)) {
        // The box lays out all it holds: a long earlier text shows its beginning.
        previousBox_->SetEntryText(IsLong(earlier) ? earlier.left(TranslationGrid::kLongTextLength) + QChar(0x2026) : earlier);
        return;
    }
    // The text goes in before the marks, since SetEntryText clears them.
    previousBox_->SetEntryText(earlier);
    const std::u32string before = earlier.toStdU32String(), after = later.toStdU32String();
    // The comparison works on code points. Its removed ranges count in the earlier text and its
    // added ranges in the current one, so each is converted with its own text.
    const parlex::WordChanges changes = parlex::CompareWords(before, after);
    previousBox_->SetMarkedRanges(InUtf16(changes.removed, before));
    sourceBox_->SetMarkedRanges(InUtf16(changes.added, after));
}

void EntryPane::SetRowShown(QWidget* field, bool shown)
{
    if (right_->isRowVisible(field) != shown)
        right_->setRowVisible(field, shown);
}

void EntryPane::SetPreviousSource(parlex::FileEntries earlier)
{
    previous_ = std::move(earlier);
    ShowPreviousSource();
}

bool EntryPane::Typed() const
{
    // The long-text editor is compared by content, so typing a change and typing it back leaves
    // nothing to store. The box goes by the modified flag, which undo can clear but retyping does
    // not.
    return TranslationEditor() == longTranslation_ ? longTranslation_->text() != shownTranslation_
                                                   : translationBox_->document()->isModified();
}

bool EntryPane::CommitEdit()
{
    // Nothing to store counts as success, so a caller may go on. A call that arrives while a store
    // is running also returns here.
    if (row_ == 0 || committing_ || !Typed())
        return true;
    committing_ = true;
    const TextRefusal refusal = tableDoor_.StoreText(parlex::DestinationColumn, row_, TranslationText());
    if (refusal.Refused()) {
        // The refused line break is selected, one character long, so that the user sees which one
        // is meant.
        if (refusal.lineBreakAt >= 0 && TranslationEditor() == longTranslation_)
            longTranslation_->setSelection(static_cast<int>(refusal.lineBreakAt), 1);
        emit EditRejected(refusal, parlex::DestinationColumn);
        // The focus is set once the current event is done, since the commit may itself be running
        // inside a focus change that would override it. The editor is captured now and is also the
        // timer's context, so the call is dropped if the editor is gone by then.
        QTimer::singleShot(0, TranslationEditor(), [editor = TranslationEditor()] { editor->setFocus(); });
    } else {
        // Stored, or equal to the cell: nothing typed is left to store.
        translationBox_->document()->setModified(false);
        // The new baseline for the long-text editor; without it the stored text would still count
        // as typed.
        shownTranslation_ = TranslationText();
    }
    committing_ = false;
    return !refusal.Refused();
}

// As the grid's editor: only a move to another control of this window stores the text; a
// dialog or another application taking the focus for a while does not, nor does the menu
// bar, which hands the focus back when its menus close.
void EntryPane::CommitOnLeaving(QWidget* old, QWidget* now)
{
    // The menu bar counts as the editor because it may hold the focus on the way out. Going from
    // the editor to the menu bar stores nothing; going on from there to the grid arrives with the
    // menu bar as `old` and does store. A null `now` means that the focus left the application,
    // and a dialog has another window().
    const bool fromEditor = old == TranslationEditor() || qobject_cast<QMenuBar*>(old);
    if (fromEditor && now && now != TranslationEditor() && now->window() == window() &&
        !qobject_cast<QMenuBar*>(now) && !committing_)
        CommitEdit();
}

// Said as for a line break typed in a cell; the text stays as it was.
void EntryPane::RefuseLineBreak()
{
    TextRefusal refusal;
    refusal.lineBreakAt = translationBox_->EntryCursor();
    emit EditRejected(refusal, parlex::DestinationColumn);
}

// The long-text editor commits as the box does on Enter, and takes the typed text back on
// Escape.
bool EntryPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == longTranslation_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            TakeBack();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                RefuseLineBreak();
            else
                CommitEdit();
            // Returning true keeps the key from the editor itself, after a refused commit too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
