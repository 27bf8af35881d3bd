// The grid's clipboard keys over the selected block of cells, as spreadsheets carry a block:
// a line per row, the cells of a row separated by tabs. A single cell goes as its whole text.
// Only destination cells are written, each paste or cut as one undo step.

#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "Main.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "cell_block.h"

void TMainForm::CopySelection()
{
    if (XStringGrid1->currentIndex().isValid())
        QApplication::clipboard()->setText(SelectedText());
}

// The texts as the translator reads them, whole, whatever the cells show of them.
QString TMainForm::SelectedText() const
{
    const QItemSelectionRange block = XStringGrid1->SelectedBlock();
    const auto text = [this](int modelRow, int column) {
        return model_->CellText(column, TableModel::TableRow(model_->index(modelRow, column)));
    };
    if (block.height() == 1 && block.width() == 1)
        return text(block.top(), block.left());
    parlex::CellBlock rows;
    for (int row = block.top(); row <= block.bottom(); ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = block.left(); column <= block.right(); ++column)
            cells.push_back(text(row, column).toStdString());
    }
    return QString::fromStdString(parlex::JoinCellBlock(rows));
}

void TMainForm::CutSelection()
{
    const std::vector<int> rows = SelectedDestinationRows();
    if (rows.empty())
        return;
    QApplication::clipboard()->setText(SelectedText());
    std::vector<std::pair<int, QString>> texts;
    for (const int row : rows)
        texts.emplace_back(row, QString());
    StoreIntoCells(texts, tr("cut of %1"), tr("cut of %1 cells"));
}

// The clipboard's block is laid from the top left of the selection; its cells that fall on
// destination cells are stored. One text fills every selected destination cell.
void TMainForm::PasteIntoSelection()
{
    const QItemSelectionRange block = XStringGrid1->SelectedBlock();
    if (!block.isValid())
        return;
    const auto destination = static_cast<std::size_t>(parlex::DestinationColumn - block.left());
    const parlex::CellBlock cells =
        parlex::SplitCellBlock(QApplication::clipboard()->text().toStdString(), destination + 1);
    std::vector<std::pair<int, QString>> texts;
    if (cells.size() == 1 && cells.front().size() == 1) {
        for (const int row : SelectedDestinationRows())
            texts.emplace_back(row, QString::fromStdString(cells.front().front()));
    } else {
        for (std::size_t line = 0; line < cells.size(); ++line) {
            const QModelIndex target = model_->index(block.top() + static_cast<int>(line), parlex::DestinationColumn);
            if (target.isValid() && cells[line].size() > destination)
                texts.emplace_back(TableModel::TableRow(target), QString::fromStdString(cells[line][destination]));
        }
        if (texts.empty())
            SetStatusText(tr("Paste and cut work on destination cells."));
    }
    if (!texts.empty())
        StoreIntoCells(texts, tr("paste into %1"), tr("paste into %1 cells"));
}

std::vector<int> TMainForm::SelectedDestinationRows()
{
    std::vector<int> rows;
    const QItemSelectionRange block = XStringGrid1->SelectedBlock();
    if (!block.isValid() || block.right() != parlex::DestinationColumn) {
        SetStatusText(tr("Paste and cut work on destination cells."));
        return rows;
    }
    for (int row = block.top(); row <= block.bottom(); ++row)
        rows.push_back(TableModel::TableRow(model_->index(row, parlex::DestinationColumn)));
    return rows;
}

void TMainForm::StoreIntoCells(const std::vector<std::pair<int, QString>>& texts, const QString& oneCell,
                               const QString& cells)
{
    if (texts.size() == 1) {
        StoreIntoCell(texts.front().first, texts.front().second, oneCell);
        return;
    }
    parlex::TableChange change;
    std::vector<char32_t> unencodable;
    QString refused;
    for (const auto& [row, text] : texts) {
        const QByteArray utf8 = text.toUtf8();
        const std::string_view pasted(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        const parlex::EditableText cell = model_->EditableCell(parlex::DestinationColumn, row);
        if (pasted == cell.Shown())
            continue;
        parlex::EncodeResult encoded = cell.Encode(pasted);
        for (const char32_t character : encoded.unencodable)
            if (std::find(unencodable.begin(), unencodable.end(), character) == unencodable.end())
                unencodable.push_back(character);
        if (encoded.ok())
            change.AddCell(table_, parlex::DestinationColumn, row, encoded.bytes);
        else
            refused += text;
    }
    if (!unencodable.empty()) {
        ShowUnencodable(unencodable, parlex::DestinationColumn, refused);
        return;
    }
    const QString named = cells.arg(change.CellCount());
    tableDoor_->Push(std::move(change), named);
}
