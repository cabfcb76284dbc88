/*
 * Holds the comparison grid's rows in a vector and serves them to Qt views. RowFromRecord builds a
 * row from the document's result at an index, and SetRows, AppendRow and UpdateRecord load rows,
 * the last matching by record index rather than position. Ticks and curve colours live on the row
 * apart from its cells, so refreshing cells keeps them. A tick the user sets through setData is
 * reported with CheckToggled, while SetChecked from code emits no such signal. Each cell carries a
 * sort value, served under kSortRole, beside its text.
 */
#include "ui/ComparisonTableModel.h"

#include "document/TARVIKDoc.h"
#include "fandata/FanQuantities.h"
#include "fandata/NumberFormat.h"
#include "ui/FieldColors.h"
#include "ui/ResultGridColumns.h"

CComparisonTableModel::CComparisonTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// An index outside the results yields a row that keeps the record but has only default cells;
// otherwise the shared cells are filled first, then the record and selection-diameter columns are
// overwritten with this grid's own values.
CComparisonTableModel::Row CComparisonTableModel::RowFromRecord(const CTARVIKDoc& doc, int record) {
    Row row;
    row.record = record;
    if (record < 0 || static_cast<size_t>(record) >= doc.m_arrResults.size())
        return row;
    const FANMULTIRESULT& r = doc.m_arrResults[static_cast<size_t>(record)];
    row.cells = ResultRowCells(doc, r, doc.ResultName(static_cast<size_t>(record)), kColumns);
    // Integer cells: the number sorts, its decimal text shows, and there is no tool tip.
    const auto whole = [](int value) { return ValueCell{value, QString::number(value), {}}; };
    row.cells[kColRecord] = whole(record);
    const double selectionDiameter = Num(r[FMR_SELECTION_DIAMETER]);
    row.cells[kColSelectionDiameter] =
        ValueCell{selectionDiameter, FormatNumber(selectionDiameter, false), {}};
    // A result without a working point shows 0 wherever the point would show.
    if (Num(r[FMR_FLOW]) <= 0)
        for (int c : kPointColumns)
            row.cells[static_cast<size_t>(c)] = whole(0);
    return row;
}

void CComparisonTableModel::SetRows(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void CComparisonTableModel::UpdateRecord(const Row& row) {
    // A record with no row is ignored rather than appended.
    const int r = RowOfRecord(row.record);
    if (r < 0)
        return;
    Row& target = m_rows[static_cast<size_t>(r)];
    target.cells = row.cells;
    emit dataChanged(index(r, 0), index(r, kColumns - 1));
}

void CComparisonTableModel::AppendRow(Row row) {
    // The insert notification brackets the push, so views see the new row at position Count() as
    // it was before the push.
    const int r = Count();
    beginInsertRows(QModelIndex(), r, r);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void CComparisonTableModel::Clear() {
    SetRows({});
}

void CComparisonTableModel::SetHeaders(const QStringList& headers) {
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

int CComparisonTableModel::RowOfRecord(int record) const {
    // Linear search; if two rows held the same record, the first would win.
    for (int r = 0; r < Count(); ++r)
        if (m_rows[static_cast<size_t>(r)].record == record)
            return r;
    return -1;
}

// Sets the tick from code; unlike setData it emits no CheckToggled, so CheckToggled listeners are
// not triggered.
void CComparisonTableModel::SetChecked(int row, bool checked) {
    if (row < 0 || row >= Count())
        return;
    m_rows[static_cast<size_t>(row)].checked = checked;
    emit dataChanged(index(row, kColCheck), index(row, kColCheck), {Qt::CheckStateRole});
}

void CComparisonTableModel::SetBackground(int row, const QColor& colour) {
    if (row < 0 || row >= Count())
        return;
    m_rows[static_cast<size_t>(row)].background = colour;
    // Both roles change because the text colour is derived from the background.
    emit dataChanged(index(row, 0), index(row, kColumns - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

int CComparisonTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

int CComparisonTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CComparisonTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count() || index.column() >= kColumns)
        return {};
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.cells[static_cast<size_t>(index.column())].text;
    case Qt::ToolTipRole: {
        const QString& tip = row.cells[static_cast<size_t>(index.column())].toolTip;
        // An empty tip returns a null variant, so the view shows no tool tip for the cell.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case kSortRole:
        // Numbers rather than formatted text, so sorting on this role puts 9 before 10.
        return row.cells[static_cast<size_t>(index.column())].value;
    case Qt::CheckStateRole:
        return index.column() == kColCheck ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        return row.background.isValid() ? QVariant(row.background) : QVariant();
    case Qt::ForegroundRole:
        // On a curve colour the look's text colour may not read (white on
        // bright green): black or white, whichever reads on the colour.
        return row.background.isValid() ? QVariant(FieldColors::ReadableText(row.background)) : QVariant();
    case Qt::TextAlignmentRole:
        // Columns right of the description are right-aligned; columns up to the description keep
        // the default alignment.
        return index.column() > kColDescription ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant CComparisonTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_headers.size())
        return m_headers[section];
    // Vertical headers and sections beyond the header list fall back to Qt's default numbering.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CComparisonTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == kColCheck)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool CComparisonTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the tick column's check state can be edited; every other edit is refused.
    if (role != Qt::CheckStateRole || index.column() != kColCheck || index.row() >= Count())
        return false;
    Row& row = m_rows[static_cast<size_t>(index.row())];
    row.checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // The signal carries the record index, not the model row, so listeners can find the result in
    // the document directly.
    emit CheckToggled(row.record);
    return true;
}
