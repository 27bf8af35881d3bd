#pragma once
// The grid's view of the engine's TranslationTable: no copy of the data, only decoding.
//
// Model row r shows table row r + 1; table row 0, the header row, is the horizontal header.
// Model column c is table column c. Column 0 (keys) cannot be selected or made current.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <memory>
#include <vector>

#include "change_marks.h"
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

    // The model only reads the table; every write goes through TableEditor, which tells the
    // model. Both the table and the marks belong to the caller and must outlive the model.
    TableModel(const parlex::TranslationTable& table, const QFont& gridFont, QObject* parent = nullptr);
    void SetMarks(const parlex::ChangeMarks* marks) { marks_ = marks; }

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
    // What one line of the cell can ever show: its text cut to kShownLength characters, so
    // that painting a long cell, which lays its text out each time, costs no more than that.
    static constexpr qsizetype kShownLength = 2048;
    QString ShownText(int column, int tableRow) const;
    // Encodes with the column's code page; the result reports what cannot be held.
    parlex::EncodeResult Encode(int column, const QString& text) const;

    // Follows RowCount() and repaints everything, the header row included.
    void TableChanged();
    // Repaints the cells of every row; RowCount() unchanged.
    void RowsChanged();
    void CellChanged(int column, int tableRow);

private:
    bool IsChangedRow(int tableRow) const;
    static const QIcon& ChangedMark();

    const parlex::TranslationTable& table_;
    const parlex::ChangeMarks* marks_ = nullptr;
    ColumnItem columns_[parlex::TranslationTable::kColumnCount];
    int shownRows_ = 0;
};
