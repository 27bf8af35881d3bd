#pragma once
// The grid's view of the engine's TranslationTable: no copy of the data, only decoding.
//
// The model rows show table rows 1.. in order: all of them, or under a filter only the rows
// given to ShowRows. Table row 0, the header row, is the horizontal header. Every index carries
// its table row as its internal id, so a row keeps its identity while the rows shown change.
// Model column c is table column c. Column 0 (keys) cannot be selected or made current.

#include <QAbstractTableModel>

#include "row_filter.h"
#include <QColor>
#include <QFont>
#include <QIcon>
#include <memory>
#include <vector>

#include "change_marks.h"
#include "code_page.h"
#include "editable_text.h"
#include "translation_table.h"

// What a grid column carries besides its cells: the cell font, the header font and the
// character set whose code page turns the column's bytes into text and back.
struct ColumnItem {
    QFont font;
    QFont headerFont;
    QString caption;  // the header row's text, in the window's language, never decoded
    int charset = 1;
    std::unique_ptr<parlex::CodePage> codePage;
};

class ProblemMarks;

class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The model only reads the table; every write goes through TableDoor, which tells the
    // model. Both the table and the marks belong to the caller and must outlive the model.
    TableModel(const parlex::TranslationTable& table, const QFont& gridFont, QObject* parent = nullptr);
    void SetMarks(const parlex::ChangeMarks* marks) { marks_ = marks; }
    // The rows filled from the translation memory; the caller's, outliving the model.
    void SetMemoryMarks(const parlex::TextMarks* marks) { memoryMarks_ = marks; }
    bool IsFromMemory(int tableRow) const;
    // The problems that mark destination cells; the caller's, outliving the model.
    void SetProblems(const ProblemMarks* problems) { problems_ = problems; }

    static int TableRow(const QModelIndex& index) { return static_cast<int>(index.internalId()); }
    // Invalid when the row is not shown.
    QModelIndex IndexOf(int column, int tableRow) const;
    // The first shown row at or after `tableRow`, else the last shown one; invalid when none.
    QModelIndex NearestIndex(int column, int tableRow) const;

    // Shows only `tableRows` (ascending, each of 1..RowCount()-1) until the next call; a load
    // that shortens the table drops those past its end.
    void ShowRows(std::vector<int> tableRows);
    void ShowAllRows();
    bool IsFiltered() const { return filtered_; }
    // A row hidden by the filter is shown from now on, in its place: a command went to it.
    void RevealRow(int tableRow);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;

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
    // A text cell's tooltip holds its whole text up to this many characters, wrapped: about
    // 50 lines of 80, what a screen holds; a longer text is cut there and says so.
    static constexpr qsizetype kToolTipLength = 4000;
    // The cell as a text to edit: each byte its code page does not define shows as U+FFFD,
    // which keeps that byte when an edit leaves it in place (see parlex::EditableText).
    parlex::EditableText EditableCell(int column, int tableRow) const;
    QString EditText(int column, int tableRow) const;
    // Names the bytes that the U+FFFD of EditText() stand for; empty when there are none.
    QString UndefinedBytesNote(int column, int tableRow) const;
    // Encodes with the column's code page; the result reports what cannot be held.
    parlex::EncodeResult Encode(int column, const QString& text) const;

    // Follows RowCount() and repaints everything, the header row included.
    void TableChanged();
    // The header of `column` (the header row's text).
    void SetCaption(int column, const QString& caption);
    // Repaints the cells of every row; RowCount() unchanged.
    void RowsChanged();
    void CellChanged(int column, int tableRow);

private:
    bool IsChangedRow(int tableRow) const;
    int ShownRowsInTable() const;
    QVariant TextToolTip(int column, int tableRow) const;
    QString TextNotes(int column, const QString& text) const;
    QVariant DestinationToolTip(int tableRow) const;
    QVariant Background(int column, int tableRow) const;
    QVariant Foreground(int column, int tableRow) const;
    QString AccessibleText(int column, int tableRow) const;
    QString AccessibleDescription(int column, int tableRow) const;
    bool HasProblems(int tableRow) const;
    static const QIcon& ChangedMark();
    static const QIcon& MemoryMark();
    static const QIcon& ProblemMark();

    const parlex::TranslationTable& table_;
    const parlex::ChangeMarks* marks_ = nullptr;
    const parlex::TextMarks* memoryMarks_ = nullptr;
    const ProblemMarks* problems_ = nullptr;
    ColumnItem columns_[parlex::TranslationTable::kColumnCount];
    int shownRows_ = 0;
    // Under a filter, the table row of each model row.
    bool filtered_ = false;
    std::vector<int> filterRows_;
};
