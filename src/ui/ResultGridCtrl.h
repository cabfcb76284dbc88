#pragma once

#include <QTableView>

class CValueTableModel;
class QSortFilterProxyModel;

// The grid of selection results (and of the comparison page): a table view
// over a CValueTableModel whose rows carry a check box in column 0 and a
// fixed id (the order they were added in, kept through sorting). The header
// sorts by the clicked column on the cells' values, never on their texts,
// and offers nothing else. Row numbers below are view rows, as shown.
class CResultGridCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CResultGridCtrl(QWidget* parent = nullptr);

    // The model shown; the grid does not take ownership.
    void SetSourceModel(CValueTableModel* model);
    CValueTableModel* SourceModel() const { return m_pModel; }

    int rowCount() const;
    // The view row showing the row of an id, or -1.
    int FindRowById(int id) const;
    // The id of a view row, -1 for a row outside the grid.
    int RowId(int row) const;
    QString CellText(int row, int column) const;
    QVariant CellValue(int row, int column) const;
    QString HeaderText(int column) const;
    // The width the cells of a column need.
    int ContentWidth(int column) const { return sizeHintForColumn(column); }
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    // The id of the single selected row, or -1.
    int SelectedRowId() const;

signals:
    void SelectionChanged();

private:
    QModelIndex SourceIndex(int row, int column) const;

    CValueTableModel* m_pModel = nullptr;
    QSortFilterProxyModel* m_pProxy = nullptr;
};
