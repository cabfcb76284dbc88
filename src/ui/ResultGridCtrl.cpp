/*
 * Shows a CValueTableModel through a sorting proxy, so once a column is sorted view rows and model
 * rows differ. Every row-based accessor takes a view row, checks it against the proxy's row count
 * and maps it through the proxy before reaching the model. Sorting compares cell values with
 * CValueTableModel::CompareValues and breaks ties on the row id, so equal values stay in insertion
 * order. Ids, not row numbers, are the stable handle, and FindRowById and RowId translate between
 * them and view rows.
 */
#include "ui/ResultGridCtrl.h"

#include "ui/GridCheckDelegate.h"
#include "ui/ValueTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>

namespace {

// Sorts on the cells' values: numbers as numbers, texts as texts.
class ValueSortProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // The row-id tie break keeps the sort stable: two rows with equal values keep their insertion
    // order in both directions of the sort.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const int c = CValueTableModel::CompareValues(left.data(CValueTableModel::SortRole),
                                                      right.data(CValueTableModel::SortRole));
        if (c != 0)
            return c < 0;
        // Equal values keep the order the rows were added in.
        return left.data(CValueTableModel::RowIdRole).toInt() <
               right.data(CValueTableModel::RowIdRole).toInt();
    }
};

} // namespace

CResultGridCtrl::CResultGridCtrl(QWidget* parent) : QTableView(parent) {
    m_pProxy = new ValueSortProxy(this);
    // The same role lessThan reads, so both sort paths see the cells' values rather than their
    // display texts.
    m_pProxy->setSortRole(CValueTableModel::SortRole);
    setModel(m_pProxy);
    setItemDelegate(new CGridCheckDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setContextMenuPolicy(Qt::PreventContextMenu);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    setSortingEnabled(true);
    // Column -1 means no column is sorted at first, and the rows show in model order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // selectionModel() only exists once setModel has run above, so this connection must follow it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CResultGridCtrl::SelectionChanged);
}

void CResultGridCtrl::SetSourceModel(CValueTableModel* model) {
    m_pModel = model;
    // The proxy does not own the model either; whoever made the model keeps it alive.
    m_pProxy->setSourceModel(model);
}

int CResultGridCtrl::rowCount() const {
    return m_pProxy->rowCount();
}

QModelIndex CResultGridCtrl::SourceIndex(int row, int column) const {
    return m_pProxy->mapToSource(m_pProxy->index(row, column));
}

int CResultGridCtrl::FindRowById(int id) const {
    if (!m_pModel)
        return -1;
    // The model finds the source row of the id; the proxy then turns it into the row the user
    // sees.
    const int source = m_pModel->RowOfId(id);
    if (source < 0)
        return -1;
    return m_pProxy->mapFromSource(m_pModel->index(source, 0)).row();
}

int CResultGridCtrl::RowId(int row) const {
    // A row equal to the row count is already past the end.
    if (row < 0 || row >= rowCount())
        return -1;
    return m_pProxy->index(row, 0).data(CValueTableModel::RowIdRole).toInt();
}

QString CResultGridCtrl::CellText(int row, int column) const {
    if (row < 0 || row >= rowCount())
        return {};
    return m_pProxy->index(row, column).data(Qt::DisplayRole).toString();
}

QVariant CResultGridCtrl::CellValue(int row, int column) const {
    if (row < 0 || row >= rowCount())
        return {};
    return m_pProxy->index(row, column).data(CValueTableModel::SortRole);
}

QString CResultGridCtrl::HeaderText(int column) const {
    return m_pProxy->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool CResultGridCtrl::IsChecked(int row) const {
    if (!m_pModel || row < 0 || row >= rowCount())
        return false;
    // The check state lives in the model, so the view row is mapped back to its source row first.
    return m_pModel->IsChecked(SourceIndex(row, 0).row());
}

void CResultGridCtrl::SetChecked(int row, bool checked) {
    if (!m_pModel || row < 0 || row >= rowCount())
        return;
    m_pModel->SetChecked(SourceIndex(row, 0).row(), checked);
}

int CResultGridCtrl::SelectedRowId() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // With whole-row, single selection, at most one row is listed, and its view row is turned into
    // an id.
    return rows.isEmpty() ? -1 : RowId(rows.front().row());
}
