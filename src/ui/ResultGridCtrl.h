#pragma once

#include <QTableWidget>
#include <QTableWidgetItem>

// A results grid cell: sorting compares the texts of columns above 1 as
// numbers, the others as text.
class CResultGridItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override;
    // -1, 0 or 1 as the two cells of a column compare.
    static int CompareItems(const QString& a, const QString& b, int column);
};

// The grid of selection results and of the comparison page: rows carry a
// check box in column 0 and their id (the order they were added in, kept
// through sorting) in that cell's user data; the header sorts by the clicked
// column and offers nothing else.
class CResultGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CResultGridCtrl(QWidget* parent = nullptr);

    // Appends a row with the given id and every column as an empty cell.
    int AddRow(int id);
    // The table row showing the row of an id, or -1.
    int FindRowById(int id) const;
    int RowId(int row) const;
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    // The id of the single selected row, or -1.
    int SelectedRowId() const;
};
