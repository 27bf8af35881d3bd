#pragma once
// The grid's view of the engine's TranslationTable: no copy of the data, only decoding.
//
// Model row r shows table row r + 1; table row 0, the header row, is the horizontal header.
// Model column c is table column c. Column 0 (keys) cannot be selected or made current.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <memory>
#include <vector>

#include "code_page.h"
#include "translation_table.h"

// What a grid column carries besides its cells: the cell font, the header font and the
// character set whose code page turns the column's bytes into text and back.
struct ColumnItem {
    QFont font;
    QFont headerFont;
    int charset = 1;
    std::unique_ptr<parlex::CodePage> codePage;
};

class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static inline const QColor kIntlRowColor{0x80, 0xFF, 0x80};

    TableModel(parlex::TranslationTable& table, const QFont& gridFont, QObject* parent = nullptr);

    static int TableRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex IndexOf(int column, int tableRow) const { return index(tableRow - 1, column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const ColumnItem& Column(int column) const { return columns_[column]; }
    void SetColumnFace(int column, const QString& face);
    void SetColumnPointSize(int column, int points);
    void SetColumnCharset(int column, int charset);

    // The cell's bytes decoded with its column's code page.
    QString CellText(int column, int tableRow) const;
    // Stores `text` encoded with the column's code page. A text equal to the shown one leaves
    // the bytes as they are. When the code page lacks characters, nothing is stored and they
    // are returned.
    std::vector<char32_t> StoreText(int column, int tableRow, const QString& text);
    // Encodes with the column's code page; the result reports what cannot be held.
    parlex::EncodeResult Encode(int column, const QString& text) const;

    // To be called after the engine changed the table: follows RowCount() and repaints.
    void TableChanged();
    void CellChanged(int column, int tableRow);

private:
    parlex::TranslationTable& table_;
    ColumnItem columns_[parlex::TranslationTable::kColumnCount];
    int shownRows_ = 0;
};
