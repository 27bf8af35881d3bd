#pragma once
// The source cells of the grid with the glossary's terms underlined (CheckNotes.h); their
// translations are in the cell's tooltip (TableModel).

#include <QStyledItemDelegate>

class ProblemMarks;

class TermUnderlines : public QStyledItemDelegate {
public:
    // `problems` holds the glossary; it must outlive this object.
    TermUnderlines(const ProblemMarks& problems, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ProblemMarks& problems_;
};
