#pragma once

#include "document/ValueCell.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

// A table model of rows of cells, each row with a fixed id (the order the
// rows were added in) and an optional check box in column 0. The display
// role gives a cell's text, SortRole its value, so a view sorts on the values
// however they are formatted; RowIdRole gives the row's id in every column.
// The results grid and the comparison grid are both built on it.
class CValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int RowIdRole = Qt::UserRole + 2;

    struct Row {
        int id = 0;
        std::vector<ValueCell> cells;
        bool checked = false;
    };

    explicit CValueTableModel(int columns, QObject* parent = nullptr);

    void SetHeaders(const QStringList& headers);
    // Column 0 carries a check box.
    void SetCheckable(bool checkable) { m_bCheckable = checkable; }

    // Replaces every row.
    void SetRows(std::vector<Row> rows);
    void Clear() { SetRows({}); }
    // The model row holding id, or -1.
    int RowOfId(int id) const;
    const Row& RowAt(int row) const;
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    // Replaces one cell of a row, keeping its place.
    void SetCell(int row, int column, ValueCell cell);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Sorting on values: numbers compare as numbers, anything else as text.
    // -1, 0 or 1.
    static int CompareValues(const QVariant& a, const QVariant& b);

private:
    int m_nColumns;
    bool m_bCheckable = false;
    QStringList m_headers;
    std::vector<Row> m_rows;
};
