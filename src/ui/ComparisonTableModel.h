#pragma once

#include "ui/ResultGridColumns.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <vector>

class CTARVIKDoc;

// The comparison grid's rows: one per kept result, keyed by the result's
// index in the document. Each cell holds its value (in display units) for
// sorting and its text for display, the description also its tool tip
// (ResultRowCells); column 0 carries the row's tick, and a ticked row the
// colour of its curves.
class CComparisonTableModel : public QAbstractTableModel, public ResultGridColumns {
    Q_OBJECT
public:
    // The grid's own columns, besides the ones both result grids share
    // (ResultGridColumns).
    enum Column : int {
        kColCheck = 0,
        kColRecord = 17,
        kColSelectionDiameter = 21,
        kColumns = 23,
    };
    // The value a column sorts on.
    static constexpr int kSortRole = Qt::UserRole + 1;

    struct Row {
        int record = -1;
        bool checked = false;
        QColor background; // invalid: none
        std::vector<ValueCell> cells = std::vector<ValueCell>(kColumns); // (ResultRowCells)
    };

    explicit CComparisonTableModel(QObject* parent = nullptr);

    // The row of kept result `record` as the document holds it now; the
    // description comes from the name list when it reaches that far.
    static Row RowFromRecord(const CTARVIKDoc& doc, int record);

    void SetRows(std::vector<Row> rows);
    // Replaces the cells of the row of record `record`, keeping its tick and colour.
    void UpdateRecord(const Row& row);
    void AppendRow(Row row);
    void Clear();
    void SetHeaders(const QStringList& headers);

    // The model row of a record, or -1.
    int RowOfRecord(int record) const;
    const Row& RowAt(int row) const { return m_rows[static_cast<size_t>(row)]; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    void SetChecked(int row, bool checked);
    void SetBackground(int row, const QColor& colour);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The user ticked or unticked the row of a record.
    void CheckToggled(int record);

private:
    std::vector<Row> m_rows;
    QStringList m_headers;
};
