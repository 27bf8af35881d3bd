/*
 * A text box that shows an entry with a visual line break after each "\n" escape, while callers
 * see the entry without those breaks. Each break is one extra document position, so an entry
 * position is the document position less the block number; highlighting, tooltips and caret
 * methods all rest on this. SetEntryText inserts the breaks, KeepLineBreaks repairs them after
 * each edit, and EntryText and copying strip them. The highlighter reads the box's marks and terms
 * by reference, so a change of either needs a rehighlight. Enter, Escape and pasted line breaks
 * become signals for the owner instead of edits.
 */
#include "EntryTextBox.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>
#include <QPainter>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <algorithm>
#include <memory>
#include <optional>

#include "SpellingMenus.h"
#include "WindowSpelling.h"
#include "text_highlight.h"

// Gives the UTF-16 offset of each code point, as the highlighting counts code points and Qt counts
// UTF-16 units. For "a", an emoji and "b" the result is 0, 1, 3, 4: the emoji takes two units.
std::vector<int> Utf16Positions(const std::u32string& text)
{
    // One entry more than there are characters, so that the end of a span that reaches the end of
    // the text can be looked up too.
    std::vector<int> positions(text.size() + 1);
    int at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        positions[i] = at;
        at += text[i] > 0xFFFF ? 2 : 1;
    }
    positions[text.size()] = at;
    return positions;
}

namespace {

const QChar kBreakMark(0x21B5);  // ↵

// Whether a block's text ends with the "\n" escape.
bool EndsWithLineBreak(const QString& line)
{
    const std::vector<parlex::HighlightSpan> spans = parlex::HighlightSpans(line.toStdU32String());
    // The last span must be a line break and also reach the end: in "ab\n" followed by a space the
    // escape is last, but the line does not end with it.
    return !spans.empty() && spans.back().kind == parlex::HighlightKind::LineBreak &&
           spans.back().start + spans.back().length == line.toStdU32String().size();
}

}  // namespace

// Colours each block by the engine's spans, and the box's marked ranges over them.
class EntryHighlighter : public QSyntaxHighlighter {
public:
    EntryHighlighter(QTextDocument* document, const std::vector<parlex::TextRange>& marked,
                     const std::vector<TermSpan>& terms, const EntryTextBox& box)
        : QSyntaxHighlighter(document), marked_(marked), terms_(terms), box_(box)
    {
    }

protected:
    // Formats in layers: the engine's spans first, then misspelt words, marked ranges and glossary
    // terms, each laid over what is there. The order decides who wins where two layers set the
    // same property.
    void highlightBlock(const QString& text) override
    {
        const std::u32string characters = text.toStdU32String();
        const std::vector<int> at = Utf16Positions(characters);
        for (const parlex::HighlightSpan& span : parlex::HighlightSpans(characters)) {
            const int start = at[span.start];
            setFormat(start, at[span.start + span.length] - start, Format(span.kind));
        }
        for (const parlex::TextRange& range : box_.MisspeltRanges(text)) {
            // setFormat replaces a character's whole format, so each one is read, changed and
            // written back; this keeps the colours of a placeholder inside a misspelt range.
            for (int i = static_cast<int>(range.start); i < static_cast<int>(range.start + range.length); ++i) {
                QTextCharFormat mixed = format(i);
                mixed.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
                mixed.setUnderlineColor(Qt::red);
                setFormat(i, 1, mixed);
            }
        }
        // A block's place in the entry's text: its position less the breaks before it.
        const int entryStart = currentBlock().position() - currentBlock().blockNumber();
        // With the blocks "ab\n" (four characters) and "cd", the second has position 5 and number
        // 1, so it covers 4 to 6 of the entry.
        const int entryEnd = entryStart + static_cast<int>(text.size());
        for (const parlex::TextRange& range : marked_)
            Merge(entryStart, entryEnd, static_cast<int>(range.start), static_cast<int>(range.start + range.length),
                  MarkedFormat());
        // Merged last, so a term's dashed underline replaces any other underline on the same
        // characters.
        for (const TermSpan& term : terms_) {
            QTextCharFormat underlined;
            underlined.setUnderlineStyle(QTextCharFormat::DashUnderline);
            underlined.setUnderlineColor(box_.palette().color(QPalette::Link));
            Merge(entryStart, entryEnd, term.start, term.start + term.length, underlined);
        }
    }

private:
    // `added` over the entry's positions [start, end) that the block from entryStart to
    // entryEnd holds.
    void Merge(int entryStart, int entryEnd, int start, int end, const QTextCharFormat& added)
    {
        // Walks the overlap of range and block and does nothing when there is none. For the range
        // 2 to 6 and a block from 4 to 6, the block's own characters 0 and 1 are changed.
        for (int i = std::max(entryStart, start); i < std::min(entryEnd, end); ++i) {
            QTextCharFormat mixed = format(i - entryStart);
            mixed.merge(added);
            setFormat(i - entryStart, 1, mixed);
        }
    }

    QTextCharFormat Format(parlex::HighlightKind kind) const
    {
        const QPalette& colours = box_.palette();
        QTextCharFormat format;
        if (kind == parlex::HighlightKind::Placeholder) {
            QColor tint = colours.color(QPalette::Highlight);
            // Mostly transparent, so the text stays readable in its own colour and differs from a
            // marked range, which has the full highlight colour.
            tint.setAlpha(70);
            format.setBackground(tint);
        } else {
            format.setForeground(colours.color(QPalette::Link));
            format.setFontWeight(QFont::Bold);
        }
        return format;
    }

    QTextCharFormat MarkedFormat() const
    {
        QTextCharFormat format;
        format.setBackground(box_.palette().color(QPalette::Highlight));
        format.setForeground(box_.palette().color(QPalette::HighlightedText));
        format.setFontUnderline(true);
        return format;
    }

    // References to the box's own vectors: the box assigns new contents and calls rehighlight, and
    // nothing has to be handed over.
    const std::vector<parlex::TextRange>& marked_;
    const std::vector<TermSpan>& terms_;
    const EntryTextBox& box_;
};

EntryTextBox::EntryTextBox(bool editable, QWidget* parent)
    : QPlainTextEdit(parent), highlighter_(new EntryHighlighter(document(), marked_, terms_, *this))
{
    setReadOnly(!editable);
    // Comes after setReadOnly, which sets interaction flags itself and would overwrite these.
    if (!editable)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(document(), &QTextDocument::contentsChanged, this, &EntryTextBox::KeepLineBreaks);
}

void EntryTextBox::SetEntryText(const QString& text)
{
    // Cleared before the new text goes in, because setPlainText highlights at once and the old
    // positions belong to the old text.
    marked_.clear();
    terms_.clear();
    QString shown = text;
    const std::u32string characters = text.toStdU32String();
    const std::vector<int> at = Utf16Positions(characters);
    const std::vector<parlex::HighlightSpan> spans = parlex::HighlightSpans(characters);
    // From the back, so that an inserted break does not shift the offsets still to be used. In
    // "a\nb" the escape ends at 3 of 4 characters and gets a break behind it; an escape at the
    // very end gets none, or an empty line would follow.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span)
        if (span->kind == parlex::HighlightKind::LineBreak && span->start + span->length < characters.size())
            shown.insert(at[span->start + span->length], QLatin1Char('\n'));
    keepingBreaks_ = true;  // the breaks are right already
    setPlainText(shown);
    // The owner reads this flag as "something was typed", so filling the box must leave it clear.
    document()->setModified(false);
    keepingBreaks_ = false;
}

// The raw text: toPlainText() would turn no-break spaces into spaces.
QString EntryTextBox::EntryText() const
{
    return document()->toRawText().remove(QChar::ParagraphSeparator);
}

void EntryTextBox::SetSpelling(WindowSpelling* spelling)
{
    spelling_ = spelling;
    connect(spelling, &WindowSpelling::Changed, highlighter_, &QSyntaxHighlighter::rehighlight);
}

void EntryTextBox::CheckSpellingAgainst(const QString& source)
{
    spellingSource_ = source;
}

std::vector<parlex::TextRange> EntryTextBox::MisspeltRanges(const QString& line) const
{
    // Asked by the highlighter for each block and by the context menu. Read-only boxes and boxes
    // without a spelling show no misspellings.
    if (!spelling_ || isReadOnly())
        return {};
    return spelling_->MisspeltRanges(line, spellingSource_);
}

void EntryTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    const QTextCursor at = cursorForPosition(event->pos());
    const QTextBlock block = at.block();
    if (const std::optional<parlex::TextRange> range = RangeAt(MisspeltRanges(block.text()), at.positionInBlock())) {
        const int start = block.position() + static_cast<int>(range->start), length = static_cast<int>(range->length);
        // An access key mark inside the word is left out of it, but the replacement covers the
        // full range. If the range is "F&ile", the word is "File" and a suggestion replaces all
        // five characters.
        const QString word = block.text().mid(static_cast<int>(range->start), length).remove(QLatin1Char('&'));
        AddSpellingItems(
            *menu, *spelling_, word,
            [this, start, length](const QString& suggestion) {
                QTextCursor replaced(document());
                replaced.setPosition(start);
                replaced.setPosition(start + length, QTextCursor::KeepAnchor);
                replaced.insertText(suggestion);
            },
            [this](const QString& message) { emit SpellingFailed(message); });
    }
    menu->exec(event->globalPos());
}

void EntryTextBox::SetMarkedRanges(std::vector<parlex::TextRange> ranges)
{
    // Positions count in the entry's text, in UTF-16 units and without the box's breaks.
    // SetEntryText drops them, so they are set after the text.
    marked_ = std::move(ranges);
    highlighter_->rehighlight();
}

void EntryTextBox::SetTermSpans(std::vector<TermSpan> terms)
{
    terms_ = std::move(terms);
    highlighter_->rehighlight();
}

// Over a glossary term, its translations.
bool EntryTextBox::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || terms_.empty())
        return QPlainTextEdit::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The event belongs to the whole widget, while cursorForPosition expects viewport coordinates.
    const QTextCursor cursor = cursorForPosition(viewport()->mapFromGlobal(help->globalPos()));
    const int at = cursor.position() - cursor.blockNumber();
    for (const TermSpan& term : terms_) {
        if (at >= term.start && at < term.start + term.length) {
            QToolTip::showText(help->globalPos(), term.translations, this);
            return true;
        }
    }
    QToolTip::hideText();
    return true;
}

int EntryTextBox::EntryCursor() const
{
    const QTextCursor cursor = textCursor();
    return cursor.position() - cursor.blockNumber();
}

// The reverse of EntryCursor. With the blocks "ab\n" and "cd", entry position 5 is past the first
// block's end at 4, so it lands in the second at 5 - 4 = 1, document position 6. Position 4 stays
// at the end of the first block, and one beyond the text is clamped to its end.
void EntryTextBox::SetEntryCursor(int position)
{
    QTextBlock block = document()->firstBlock();
    while (block.next().isValid() && position > block.position() - block.blockNumber() + block.length() - 1)
        block = block.next();
    const int inBlock = std::clamp(position - (block.position() - block.blockNumber()), 0, block.length() - 1);
    QTextCursor cursor(document());
    cursor.setPosition(block.position() + inBlock);
    setTextCursor(cursor);
}

void EntryTextBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter must not reach the base class, which would insert a block that stands for nothing in
    // the entry. A read-only box lets the key through.
    if (enter && !isReadOnly()) {
        if (event->modifiers() & Qt::ShiftModifier)
            emit LineBreakRefused();
        else
            emit CommitRequested();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !isReadOnly()) {
        emit EditCancelled();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A "↵" behind each line that ends in "\n", where the line's text ends.
void EntryTextBox::paintEvent(QPaintEvent* event)
{
    // The text is painted first, then the marks are drawn over it.
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Link));
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect caret = cursorRect(end);
        // Blocks run downwards, so the first one below the viewport ends the loop and a long text
        // costs no more than what is in view.
        if (caret.top() > viewport()->height())
            break;
        if (EndsWithLineBreak(block.text()))
            painter.drawText(QRect(caret.left() + 2, caret.top(), caret.height() * 2, caret.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, QString(kBreakMark));
    }
}

void EntryTextBox::insertFromMimeData(const QMimeData* source)
{
    const QString text = source->text();
    // Text with a real line break is refused whole, with nothing inserted. The two-character "\n"
    // escape passes, and KeepLineBreaks then breaks the line after it.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        emit LineBreakRefused();
        return;
    }
    insertPlainText(text);
}

// What is copied is the entry's text: the box's own breaks stay behind.
QMimeData* EntryTextBox::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    // selectedText() has a paragraph separator where a block ends, so removing these leaves the
    // entry's own characters.
    mime->setText(textCursor().selectedText().remove(QChar::ParagraphSeparator));
    return mime;
}

// After an edit: a break after each "\n" and none elsewhere, as part of the same edit.
void EntryTextBox::KeepLineBreaks()
{
    // The repairs below change the document and would call this method again. Read-only boxes get
    // their breaks from SetEntryText.
    if (keepingBreaks_ || isReadOnly())
        return;
    keepingBreaks_ = true;
    QTextCursor fix(document());
    // Joined to the edit that caused the repair, so one undo takes back both the typing and the
    // moved breaks.
    fix.joinPreviousEditBlock();
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        const std::u32string characters = line.toStdU32String();
        const std::vector<int> at = Utf16Positions(characters);
        const std::vector<parlex::HighlightSpan> spans = parlex::HighlightSpans(characters);
        for (const parlex::HighlightSpan& span : spans) {
            // An escape in the middle of the line: the first one splits it, and the loop over the
            // spans stops because they describe the line as it was before the split.
            const int end = at[span.start + span.length];
            if (span.kind == parlex::HighlightKind::LineBreak && end < line.size()) {
                fix.setPosition(block.position() + end);
                fix.insertBlock();  // the rest of the line is the next block, seen next
                break;
            }
        }
        // A break with no escape before it is removed, and again if the joined line still lacks
        // one. Deleting the "n" from "a\n" above "b" leaves a backslash at the line's end, so "b"
        // is pulled up behind it.
        while (block.next().isValid() && !EndsWithLineBreak(block.text())) {
            // A block's length includes its separator, so this is the place just before the
            // separator, which deleteChar removes.
            fix.setPosition(block.position() + block.length() - 1);
            fix.deleteChar();  // joins the next line
        }
    }
    fix.endEditBlock();
    // Reset only after endEditBlock, because closing the edit block reports the changes, and that
    // report has to find the guard still set.
    keepingBreaks_ = false;
}
