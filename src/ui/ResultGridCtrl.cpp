#include "ui/ResultGridCtrl.h"

#include <QHeaderView>

int CResultGridItem::CompareItems(const QString& a, const QString& b, int column) {
    if (column > 1) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool CResultGridItem::operator<(const QTableWidgetItem& other) const {
    return CompareItems(text(), other.text(), column()) < 0;
}

CResultGridCtrl::CResultGridCtrl(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setContextMenuPolicy(Qt::PreventContextMenu);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    setSortingEnabled(true);
}

int CResultGridCtrl::AddRow(int id) {
    const bool sorting = isSortingEnabled();
    setSortingEnabled(false);
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c) {
        auto* item = new CResultGridItem;
        if (c == 0) {
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        setItem(row, c, item);
    }
    setSortingEnabled(sorting);
    return FindRowById(id);
}

int CResultGridCtrl::FindRowById(int id) const {
    for (int r = 0; r < rowCount(); ++r)
        if (RowId(r) == id)
            return r;
    return -1;
}

int CResultGridCtrl::RowId(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->data(Qt::UserRole).toInt() : -1;
}

QString CResultGridCtrl::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CResultGridCtrl::SetCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
}

bool CResultGridCtrl::IsChecked(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    return cell && cell->checkState() == Qt::Checked;
}

void CResultGridCtrl::SetChecked(int row, bool checked) {
    if (QTableWidgetItem* cell = item(row, 0))
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int CResultGridCtrl::SelectedRowId() const {
    const QList<QTableWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : RowId(items.front()->row());
}
