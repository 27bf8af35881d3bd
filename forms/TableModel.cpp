#include "TableModel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

#include "CellColours.h"
#include "CheckNotes.h"
#include "CountText.h"
#include "ProblemMarks.h"

using parlex::TranslationTable;

TableModel::TableModel(const TranslationTable& table, const QFont& gridFont, QObject* parent)
    : QAbstractTableModel(parent), table_(table),
      shownRows_(std::max(0, table.RowCount() - 1))
{
    // Decoding and encoding use the code page without a test, so each column has one from the
    // start.
    for (ColumnItem& column : columns_) {
        column.font = gridFont;
        column.headerFont = gridFont;
        column.codePage = parlex::MakeCodePage(column.charset);
    }
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

QModelIndex TableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // Unfiltered, view row 0 is table row 1. With a filter of 3, 7, 12, view row 1 is table row 7.
    const int tableRow = filtered_ ? filterRows_[static_cast<std::size_t>(row)] : row + 1;
    return createIndex(row, column, static_cast<quintptr>(tableRow));
}

QModelIndex TableModel::IndexOf(int column, int tableRow) const
{
    // Table row 0, the header, becomes view row -1, which index() answers with an invalid index.
    if (!filtered_)
        return index(tableRow - 1, column);
    // The search lands on the first row not below the wanted one. With 3, 7, 12, asking for 8
    // finds 12, which differs, so the row is hidden and the index invalid.
    const auto found = std::lower_bound(filterRows_.begin(), filterRows_.end(), tableRow);
    if (found == filterRows_.end() || *found != tableRow)
        return {};
    return index(static_cast<int>(found - filterRows_.begin()), column);
}

QModelIndex TableModel::NearestIndex(int column, int tableRow) const
{
    // Needed before the clamp below, whose upper bound would be -1 without rows.
    if (shownRows_ == 0)
        return {};
    // A hidden row gives the next shown one, or the last if none follows. With 3, 7, 12, row 8
    // leads to 12, and row 20 gives place 3, clamped to 2, so again 12.
    const int row = filtered_ ? static_cast<int>(std::lower_bound(filterRows_.begin(), filterRows_.end(), tableRow) -
                                                 filterRows_.begin())
                              : tableRow - 1;
    return index(std::clamp(row, 0, shownRows_ - 1), column);
}

// A reset: every row may change its place, and the views forget their current cell.
void TableModel::ShowRows(std::vector<int> tableRows)
{
    // The rows must come in ascending order, since the lookups here are binary searches. An empty
    // list is a filter that matches nothing, which is why filtered_ is a flag of its own.
    beginResetModel();
    filtered_ = true;
    filterRows_ = std::move(tableRows);
    shownRows_ = static_cast<int>(filterRows_.size());
    endResetModel();
}

void TableModel::ShowAllRows()
{
    beginResetModel();
    filtered_ = false;
    // A fresh vector gives up the old list's memory, which clear() would keep.
    filterRows_ = std::vector<int>();
    shownRows_ = std::max(0, table_.RowCount() - 1);
    endResetModel();
}

// Adds one row to the filter by an insertion instead of a reset, so the views keep their current
// cell. Rows that are shown already, the header and rows outside the table change nothing.
void TableModel::RevealRow(int tableRow)
{
    if (!filtered_ || tableRow < 1 || tableRow >= table_.RowCount())
        return;
    const auto place = std::lower_bound(filterRows_.begin(), filterRows_.end(), tableRow);
    if (place != filterRows_.end() && *place == tableRow)
        return;
    const int row = static_cast<int>(place - filterRows_.begin());
    // The views hear the place before the list changes. Revealing 8 among 3, 7, 12 inserts it at
    // view row 2, and the order that the searches rely on is kept.
    beginInsertRows({}, row, row);
    filterRows_.insert(place, tableRow);
    ++shownRows_;
    endInsertRows();
}

int TableModel::ShownRowsInTable() const
{
    if (!filtered_)
        return std::max(0, table_.RowCount() - 1);
    // Counts the filter's rows that the table still has: with 3, 7, 12 and a table of 10 rows, 2
    // remain. The result cannot exceed the filter's size, so under a filter TableChanged may
    // remove rows but does not add them.
    return static_cast<int>(std::lower_bound(filterRows_.begin(), filterRows_.end(), table_.RowCount()) -
                            filterRows_.begin());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TranslationTable::kColumnCount;
}

namespace {

// A cell's text as the grid shows it. The C1 controls that a Windows code page reads some
// bytes as (0x81 in CP1252, 0x98 in CP1251) draw as nothing, so they show as U+FFFD, the mark
// of a byte the text does not define, as the editor and its note name them.
QString Decoded(const parlex::CodePage& codePage, std::string_view bytes)
{
    const std::string utf8 = codePage.DecodeToUtf8(bytes);
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) c = QChar(QChar::ReplacementCharacter);
    return text;
}

// A mark of the grid's cells, drawn by `draw` on a transparent square of kMarkSide pixels,
// antialiased: a shape of its own, so that no mark rests on colour alone.
constexpr int kMarkSide = 32;

template <class Draw>
QIcon DrawnMark(Draw draw)
{
    QPixmap picture(kMarkSide, kMarkSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(picture);
}

} // namespace

QString TableModel::CellText(int column, int tableRow) const
{
    if (tableRow == 0) return columns_[column].caption;
    return Decoded(*columns_[column].codePage, table_.Cell(column, tableRow));
}

parlex::EditableText TableModel::EditableCell(int column, int tableRow) const
{
    return parlex::EditableText(*columns_[column].codePage, table_.Cell(column, tableRow));
}

QString TableModel::EditText(int column, int tableRow) const
{
    const parlex::EditableText cell = EditableCell(column, tableRow);
    return QString::fromUtf8(cell.Shown().data(), static_cast<qsizetype>(cell.Shown().size()));
}

QString TableModel::UndefinedBytesNote(int column, int tableRow) const
{
    const parlex::EditableText cell = EditableCell(column, tableRow);
    QStringList bytes;
    for (const parlex::EditableText::Undefined& undefined : cell.UndefinedBytes()) {
        QStringList hex;
        for (const char byte : undefined.bytes)
            hex << QStringLiteral("0x") +
                       QString::number(static_cast<unsigned char>(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        const qsizetype character = QString::fromUtf8(cell.Shown().data(), static_cast<qsizetype>(undefined.shownAt)).size() + 1;
        bytes << tr("%1 (character %2)").arg(hex.join(QLatin1Char(' '))).arg(character);
    }
    if (bytes.isEmpty())
        return {};
    return tr("Each \uFFFD stands for bytes that %1 does not define, kept as they are unless the \uFFFD is "
                          "deleted: %2")
        .arg(QString::fromLatin1(columns_[column].codePage->Name()), bytes.join(QStringLiteral(", ")));
}

// Only a prefix of a long cell is decoded, cut where the whole text is sure to show no more:
// every character of the code pages takes at most two bytes, so the prefix holds about twice
// the characters shown. Cutting can change only the prefix's last character or two (a lead
// byte without its trail byte, a letter whose combining mark was cut off); a prefix that gives
// too few characters to leave those out is decoded whole instead.
QString TableModel::ShownText(int column, int tableRow) const
{
    constexpr std::size_t kPrefixBytes = 4 * static_cast<std::size_t>(kShownLength);
    constexpr qsizetype kCutMargin = 4;
    if (tableRow == 0) return columns_[column].caption;
    const std::string_view bytes = table_.Cell(column, tableRow);
    const parlex::CodePage& codePage = *columns_[column].codePage;
    QString text;
    if (bytes.size() > kPrefixBytes)
        text = Decoded(codePage, bytes.substr(0, kPrefixBytes));
    if (text.size() <= kShownLength + kCutMargin)
        text = Decoded(codePage, bytes);
    if (text.size() > kShownLength)
        text.truncate(text.at(kShownLength - 1).isHighSurrogate() ? kShownLength - 1 : kShownLength);
    return text;
}

// Rich text, so that the tooltip wraps, keeping the text's runs of blanks; the text's own
// markup characters are escaped.
QVariant TableModel::TextToolTip(int column, int tableRow) const
{
    QString text = CellText(column, tableRow);
    if (text.isEmpty())
        return {};
    const qsizetype length = text.size();
    QString note;
    if (length > kToolTipLength) {
        text.truncate(text.at(kToolTipLength - 1).isHighSurrogate() ? kToolTipLength - 1 : kToolTipLength);
        note = tr("<p><i>The first %1 of %2 characters; F2 opens the whole text.</i></p>")
                   .arg(text.size())
                   .arg(length);
        text += QChar(0x2026);
    }
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>") + note +
           TextNotes(column, text);
}

// How the text's accelerator looks; in the source, the glossary's terms and their translations.
QString TableModel::TextNotes(int column, const QString& text) const
{
    QString notes;
    if (const QString shown = ShownAsHtml(text); !shown.isEmpty())
        notes += QStringLiteral("<p style=\"white-space:pre\">") + tr("Shown as: %1").arg(shown) + QStringLiteral("</p>");
    if (column != parlex::SourceColumn || !problems_)
        return notes;
    QStringList terms;
    for (const TermSpan& term : GlossaryTermsIn(problems_->Glossary(), text))
        terms.push_back(QStringLiteral("<u>%1</u>: %2").arg(text.mid(term.start, term.length).toHtmlEscaped(),
                                                           term.translations.toHtmlEscaped()));
    if (!terms.isEmpty())
        notes += QStringLiteral("<p style=\"white-space:nowrap\">") + tr("Glossary: %1").arg(terms.join(QStringLiteral("; "))) +
                 QStringLiteral("</p>");
    return notes;
}

// The cell's text, then its problems, one a line, as the checks find them now.
QVariant TableModel::DestinationToolTip(int tableRow) const
{
    const QVariant text = TextToolTip(parlex::DestinationColumn, tableRow);
    const std::vector<ProblemMarks::Shown> problems =
        problems_ ? problems_->ProblemsOf(tableRow) : std::vector<ProblemMarks::Shown>();
    // An empty cell without problems returns an invalid value and so has no tooltip; with
    // problems, its text part is empty and the problem lines stand alone.
    if (problems.empty())
        return text;
    QStringList lines;
    for (const ProblemMarks::Shown& problem : problems)
        lines.push_back(QStringLiteral("<b>%1</b>: %2").arg(problem.check.toHtmlEscaped(), problem.detail.toHtmlEscaped()));
    // Unwrapped: a short text would otherwise narrow the tooltip and break every line.
    return text.toString() + QStringLiteral("<p style=\"white-space:nowrap\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

bool TableModel::HasProblems(int tableRow) const
{
    // Without a problem source attached, no row has problems.
    return problems_ && problems_->HasProblems(tableRow);
}

bool TableModel::IsChangedRow(int tableRow) const
{
    return marks_ && marks_->IsRowMarked(tableRow);
}

bool TableModel::IsFromMemory(int tableRow) const
{
    return memoryMarks_ && !memoryMarks_->Empty() && memoryMarks_->IsMarked(table_, tableRow);
}

// The "from memory" mark in the key cell: a book drawn as a shape of its own, which stands
// before the pencil (a row filled is changed until it is saved).
const QIcon& TableModel::MemoryMark()
{
    static const QIcon mark = DrawnMark([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x10, 0x30, 0x70), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(0x50, 0x90, 0xE0));
        painter.drawRoundedRect(QRectF(5, 3, 22, 26), 3, 3);
        painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(10, 10), QPointF(22, 10));
        painter.drawLine(QPointF(10, 16), QPointF(22, 16));
        painter.drawLine(QPointF(10, 22), QPointF(18, 22));
    });
    return mark;
}

// A pencil drawn in the key cell: a shape, so the mark does not rest on colour alone.
const QIcon& TableModel::ChangedMark()
{
    static const QIcon mark(QStringLiteral(":/icons/changed"));
    return mark;
}

// A warning triangle drawn in the destination cell: a shape of its own, apart from the
// pencil and from the row colours.
const QIcon& TableModel::ProblemMark()
{
    static const QIcon mark = DrawnMark([](QPainter& painter) {
        constexpr double kSide = kMarkSide;
        QPainterPath triangle;
        triangle.moveTo(kSide / 2.0, 2);
        triangle.lineTo(kSide - 2, kSide - 3);
        triangle.lineTo(2, kSide - 3);
        triangle.closeSubpath();
        painter.setPen(QPen(QColor(0x80, 0x40, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(0xFF, 0xB0, 0x00));
        painter.drawPath(triangle);
        painter.setPen(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(kSide / 2.0, 11), QPointF(kSide / 2.0, 20));
        painter.drawPoint(QPointF(kSide / 2.0, 25));
    });
    return mark;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return ShownText(column, TableRow(index));
    case Qt::FontRole:
        return columns_[column].font;
    case Qt::DecorationRole:
        if (column == parlex::KeyColumn && IsFromMemory(TableRow(index)))
            return MemoryMark();
        if (column == parlex::KeyColumn && IsChangedRow(TableRow(index)))
            return ChangedMark();
        if (column == parlex::DestinationColumn && HasProblems(TableRow(index)))
            return ProblemMark();
        return {};
    case Qt::ToolTipRole:
        if (column == parlex::DestinationColumn)
            return DestinationToolTip(TableRow(index));
        if (column != parlex::KeyColumn)
            return TextToolTip(column, TableRow(index));
        if (IsFromMemory(TableRow(index)))
            return tr("Filled from memory");
        if (IsChangedRow(TableRow(index)))
            return tr("Changed since it was loaded or saved");
        return {};
    case Qt::BackgroundRole:
        return Background(column, TableRow(index));
    case Qt::ForegroundRole:
        return Foreground(column, TableRow(index));
    case Qt::AccessibleTextRole:
        return AccessibleText(column, TableRow(index));
    case Qt::AccessibleDescriptionRole:
        return AccessibleDescription(column, TableRow(index));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    default:
        return {};
    }
}

// A text cell of a plain row takes the view's own colours; the kinds of cells with colours of
// their own set their text colour with their background, so that both suit the palette.
QVariant TableModel::Background(int column, int tableRow) const
{
    const CellColours& colours = CellColoursFor(QGuiApplication::palette());
    if (column == parlex::KeyColumn)
        return QBrush(colours.key.background);
    if (column == parlex::DestinationColumn && HasProblems(tableRow))
        return colours.problem.background;
    if (table_.IsIntlEntry(tableRow))
        return colours.intlRow.background;
    return {};
}

QVariant TableModel::Foreground(int column, int tableRow) const
{
    const CellColours& colours = CellColoursFor(QGuiApplication::palette());
    if (column == parlex::KeyColumn)
        return colours.key.text;
    if (column == parlex::DestinationColumn && HasProblems(tableRow))
        return colours.problem.text;
    if (table_.IsIntlEntry(tableRow))
        return colours.intlRow.text;
    return {};
}

// A screen reader's name of the cell: what it shows.
QString TableModel::AccessibleText(int column, int tableRow) const
{
    return ShownText(column, tableRow);
}

// What the colours and marks of the cell say, in words: "translated, changed, 1 problem:
// placeholders".
QString TableModel::AccessibleDescription(int column, int tableRow) const
{
    QStringList states;
    if (table_.IsIntlEntry(tableRow))
        states << tr("language setting");
    if (column == parlex::DestinationColumn)
        states << (table_.Cell(column, tableRow).empty() ? tr("not translated") : tr("translated"));
    if (IsChangedRow(tableRow))
        states << tr("changed");
    if (IsFromMemory(tableRow))
        states << tr("from memory");
    if (column == parlex::DestinationColumn && HasProblems(tableRow)) {
        QStringList names;
        const std::vector<ProblemMarks::Shown> problems = problems_->ProblemsOf(tableRow);
        for (const ProblemMarks::Shown& problem : problems)
            names << problem.check;
        states << CountText(static_cast<qint64>(problems.size()), "%n problem: %1", QT_TRANSLATE_N_NOOP("Count", "%n problems: %1"))
                      .arg(names.join(QStringLiteral(", ")));
    }
    return states.join(QStringLiteral(", "));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= TranslationTable::kColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Row 0 is decoded with the section's own code page, like the cells below it.
        return CellText(section, 0);
    case Qt::FontRole:
        return columns_[section].headerFont;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Key cells can be neither selected nor edited.
    if (index.column() == parlex::KeyColumn)
        return Qt::ItemIsEnabled;
    // Editable, though the grid edits in place itself: the view enables input methods (dead
    // keys, Compose, preedit) only over a cell that says so.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TableModel::SetColumnFace(int column, const QString& face)
{
    // Only stores the fonts; no signal is raised here, so repainting is up to the caller.
    columns_[column].font.setFamily(face);
    columns_[column].headerFont.setFamily(face);
}

void TableModel::SetColumnPointSize(int column, int points)
{
    // The header font keeps its size; only the cells grow or shrink.
    columns_[column].font.setPointSize(points);
}

void TableModel::SetColumnCharset(int column, int charset)
{
    // Charset and code page must change together. The table's bytes stay as they are: they are
    // decoded differently from now on, and later edits are encoded with the new page.
    columns_[column].charset = charset;
    columns_[column].codePage = parlex::MakeCodePage(charset);
}

parlex::EncodeResult TableModel::Encode(int column, const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    return columns_[column].codePage->EncodeFromUtf8(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void TableModel::SetCaption(int column, const QString& caption)
{
    columns_[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TableModel::TableChanged()
{
    // The table has already changed while shownRows_ still holds the old count. The difference is
    // reported as rows added or removed at the end, which spares the views a reset: from 4 shown
    // rows to a table of 8 rows, view rows 4 to 6 are inserted.
    const int rows = ShownRowsInTable();
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        // Cut between the begin and end calls, so index() can still resolve the old rows while the
        // views prepare for the removal.
        if (filtered_)
            filterRows_.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    }
    // Rows that kept their places may hold other texts now, so they are announced in any case, as
    // are the headers.
    RowsChanged();
    emit headerDataChanged(Qt::Horizontal, 0, TranslationTable::kColumnCount - 1);
}

void TableModel::RowsChanged()
{
    // Without rows there are no valid corner indexes to report.
    if (shownRows_ > 0)
        emit dataChanged(index(0, 0), index(shownRows_ - 1, TranslationTable::kColumnCount - 1));
}

void TableModel::CellChanged(int column, int tableRow)
{
    // The header row is no row of the model, so its change goes out as a header signal.
    if (tableRow == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    const QModelIndex changed = IndexOf(column, tableRow);
    // A row hidden by the filter has no index and needs no repaint.
    if (changed.isValid())
        emit dataChanged(changed, changed);
}
