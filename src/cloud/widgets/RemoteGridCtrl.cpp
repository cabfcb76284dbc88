/*
 * Wraps a RemoteProjectModel in a read-only table view that selects one whole row at a time. The
 * constructor wires the model and turns a double click on a valid cell into OpenRequested.
 * SetColumns hands titles to the model and sets widths and hidden columns on the view, and
 * SelectedRow reads the selection back.
 */
#include "cloud/widgets/RemoteGridCtrl.h"

#include <QHeaderView>

CRemoteGridCtrl::CRemoteGridCtrl(QWidget* parent) : QTableView(parent), m_model(this) {
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    sortByColumn(-1, Qt::AscendingOrder); // the search's order until the user sorts
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit OpenRequested();
    });
}

void CRemoteGridCtrl::SetColumns(const QStringList& titles, const std::vector<int>& widths) {
    m_model.SetTitles(titles);
    // Stops at whichever is shorter, the column count or the widths given, so extra widths are
    // ignored and missing ones leave the default width.
    for (int c = 0; c < RemoteProjectModel::kColumnCount && c < static_cast<int>(widths.size()); ++c)
        setColumnWidth(c, widths[static_cast<size_t>(c)]);
    for (int c : RemoteProjectModel::HiddenColumns())
        setColumnHidden(c, true);
}

int CRemoteGridCtrl::SelectedRow() const {
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.front().row();
}
