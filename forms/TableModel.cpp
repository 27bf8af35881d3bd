#include "TableModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

using parlex::TranslationTable;

TableModel::TableModel(const TranslationTable& table, const QFont& gridFont, QObject* parent)
    : QAbstractTableModel(parent), table_(table),
      shownRows_(std::max(0, table.RowCount() - 1))
{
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

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TranslationTable::kColumnCount;
}

QString TableModel::CellText(int column, int tableRow) const
{
    const std::string utf8 = columns_[column].codePage->DecodeToUtf8(table_.Cell(column, tableRow));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString TableModel::ShownText(int column, int tableRow) const
{
    QString text = CellText(column, tableRow);
    if (text.size() > kShownLength)
        text.truncate(text.at(kShownLength - 1).isHighSurrogate() ? kShownLength - 1 : kShownLength);
    return text;
}

bool TableModel::IsChangedRow(int tableRow) const
{
    return marks_ && marks_->IsRowMarked(tableRow);
}

// A pencil drawn in the key cell: a shape, so the mark does not rest on colour alone.
const QIcon& TableModel::ChangedMark()
{
    static const QIcon mark(QStringLiteral(":/icons/changed.svg"));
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
        if (column == parlex::KeyColumn && IsChangedRow(TableRow(index)))
            return ChangedMark();
        return {};
    case Qt::ToolTipRole:
        if (column == parlex::KeyColumn && IsChangedRow(TableRow(index)))
            return QStringLiteral("Changed since it was loaded or saved");
        return {};
    case Qt::BackgroundRole:
        if (column == parlex::KeyColumn)
            return QGuiApplication::palette().button();
        if (table_.IsIntlEntry(TableRow(index)))
            return kIntlRowColor;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= TranslationTable::kColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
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
    if (index.column() == parlex::KeyColumn)
        return Qt::ItemIsEnabled;
    // Editable, though the grid edits in place itself: the view enables input methods (dead
    // keys, Compose, preedit) only over a cell that says so.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TableModel::SetColumnFace(int column, const QString& face)
{
    columns_[column].font.setFamily(face);
    columns_[column].headerFont.setFamily(face);
}

void TableModel::SetColumnPointSize(int column, int points)
{
    columns_[column].font.setPointSize(points);
}

void TableModel::SetColumnCharset(int column, int charset)
{
    columns_[column].charset = charset;
    columns_[column].codePage = parlex::MakeCodePage(charset);
}

parlex::EncodeResult TableModel::Encode(int column, const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    return columns_[column].codePage->EncodeFromUtf8(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void TableModel::TableChanged()
{
    const int rows = std::max(0, table_.RowCount() - 1);
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    RowsChanged();
    emit headerDataChanged(Qt::Horizontal, 0, TranslationTable::kColumnCount - 1);
}

void TableModel::RowsChanged()
{
    if (shownRows_ > 0)
        emit dataChanged(index(0, 0), index(shownRows_ - 1, TranslationTable::kColumnCount - 1));
}

void TableModel::CellChanged(int column, int tableRow)
{
    if (tableRow == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    const QModelIndex changed = IndexOf(column, tableRow);
    emit dataChanged(changed, changed);
}
