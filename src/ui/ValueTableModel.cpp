/*
 * Keeps the rows in a vector in the order SetRows gave them, so a row's place is its model row and
 * RowOfId finds an id by a linear search. Every row is padded to the column count on the way in,
 * which lets data() index cells by column alone. Check state lives in each Row and is reported
 * only for column 0 of a checkable model. setData and SetChecked both end in a single-cell
 * dataChanged on the check role.
 */
#include "ui/ValueTableModel.h"

#include "platform/InvalidArg.h"

CValueTableModel::CValueTableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_nColumns(columns) {}

void CValueTableModel::SetHeaders(const QStringList& headers) {
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, m_nColumns - 1);
}

void CValueTableModel::SetRows(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    for (Row& r : m_rows)
        r.cells.resize(static_cast<size_t>(m_nColumns));
    endResetModel();
}

int CValueTableModel::RowOfId(int id) const {
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].id == id)
            return static_cast<int>(r);
    return -1;
}

const CValueTableModel::Row& CValueTableModel::RowAt(int row) const {
    return At(m_rows, row);
}

bool CValueTableModel::IsChecked(int row) const {
    // An out-of-range row reads as unchecked, and SetChecked ignores it, while RowAt and SetCell
    // go through At.
    return row >= 0 && row < rowCount() && m_rows[static_cast<size_t>(row)].checked;
}

void CValueTableModel::SetChecked(int row, bool checked) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows[static_cast<size_t>(row)].checked = checked;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void CValueTableModel::SetCell(int row, int column, ValueCell cell) {
    At(At(m_rows, row).cells, column) = std::move(cell);
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

int CValueTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CValueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nColumns;
}

QVariant CValueTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_nColumns)
        return {};
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    const ValueCell& cell = row.cells[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ToolTipRole:
        // An empty tooltip gives no value, so the view shows none.
        return cell.toolTip.isEmpty() ? QVariant() : QVariant(cell.toolTip);
    case Qt::CheckStateRole:
        if (m_bCheckable && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case SortRole:
        // A cell without a value sorts by its text, which CompareValues then compares as text.
        return cell.value.isValid() ? cell.value : QVariant(cell.text);
    case RowIdRole:
        return row.id;
    default:
        return {};
    }
}

bool CValueTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !m_bCheckable || !index.isValid() || index.column() != 0)
        return false;
    // Only Qt::Checked ticks the box; a partial state unticks it.
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CValueTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_bCheckable && index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant CValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Columns beyond the header list have no title.
    return section < m_headers.size() ? QVariant(m_headers[section]) : QVariant();
}

int CValueTableModel::CompareValues(const QVariant& a, const QVariant& b) {
    bool okA = false, okB = false;
    // Order is numeric only when neither side is a string: the ints 9 and 10 give -1, but the
    // texts "9" and "10" give 1, since "9" sorts after "1".
    const bool numbers = a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (numbers && okA && okB)
        return x < y ? -1 : (x > y ? 1 : 0);
    const int c = QString::compare(a.toString(), b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
