/*
 * Serves a search's projects to the grid. SetProjects replaces the records and the user-name table
 * in one model reset. data() answers each role from one record: Display for the shown text, Value
 * for EditRole and for sorting, and RowColour for the background. sort() reorders the records in
 * place on Value, so the owner, locked-by and last-user columns sort by name, not by id.
 * SetHighlightedNumber repaints only the backgrounds.
 */
#include "cloud/widgets/RemoteProjectModel.h"

#include <QLocale>
#include <algorithm>

const QColor RemoteProjectModel::kLockedColour = QColor(245, 183, 50);
const QColor RemoteProjectModel::kHighlightColour = QColor(220, 220, 192);
const QColor RemoteProjectModel::kOrderColour = QColor(135, 160, 135);

const std::vector<int>& RemoteProjectModel::HiddenColumns() {
    // Key and blob name identify the row for the program, not for the user.
    static const std::vector<int> hidden{kRevision, kMachines,   kZero,   kKey,   kBlobName,
                                         kOfferId,  kLockHolder, kUserId, kStatus};
    return hidden;
}

// Checks run in priority order: a locked project whose OfferId also equals the highlighted id
// still gets the locked colour.
QColor RemoteProjectModel::RowColour(const RemoteProjectInfo& project, int32_t highlighted) {
    if (IsLockHolder(project.LockHolder))
        return kLockedColour;
    if (project.OfferId == highlighted)
        return kHighlightColour;
    if (project.OrderStatus == kOrderStatus)
        return kOrderColour;
    return {};
}

RemoteProjectModel::RemoteProjectModel(QObject* parent) : QAbstractTableModel(parent) {}

void RemoteProjectModel::SetTitles(const QStringList& titles) {
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

void RemoteProjectModel::SetProjects(std::vector<RemoteProjectInfo> projects, UserNamesById names) {
    beginResetModel();
    m_projects = std::move(projects);
    m_userNames = std::move(names);
    endResetModel();
}

void RemoteProjectModel::SetHighlightedNumber(int32_t number) {
    m_nHighlighted = number;
    // On an empty table, rowCount() - 1 would be -1 and give an invalid range, so no signal is
    // sent.
    if (!m_projects.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1), {Qt::BackgroundRole});
}

int RemoteProjectModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_projects.size());
}

int RemoteProjectModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant RemoteProjectModel::Value(const RemoteProjectInfo& p, int column) const {
    switch (column) {
    case kOwner:
        // An id missing from the name table gives an empty string, which QHash::value returns by
        // default.
        return m_userNames.value(p.UserId);
    case kYear:
        return p.Year;
    case kNumber:
        return p.ProjectNumber;
    case kDate:
        return p.OfferDate.ToQDateTime();
    case kCustomer:
        return p.Customer;
    case kReference:
        return p.Reference;
    case kRevision:
        return p.Revision;
    case kMachines:
        return p.MachineCount;
    case kZero:
        return 0;
    case kKey:
        return p.Key;
    case kBlobName:
        return p.BlobName;
    case kOfferId:
        return p.OfferId;
    case kLockHolder:
        return p.LockHolder;
    case kUserId:
        return p.UserId;
    case kLockedBy:
        // Unlike Display, an unknown holder gives an empty value here, so sorting by this column
        // groups unknown holders with free projects.
        return IsLockHolder(p.LockHolder) ? m_userNames.value(p.LockHolder) : QString();
    case kLastUser:
        // Sorted as shown: by name.
        return p.LastUser < 1 ? QStringLiteral("-") : m_userNames.value(p.LastUser);
    case kStatus:
        return p.OrderStatus;
    default:
        return {};
    }
}

QString RemoteProjectModel::Display(const RemoteProjectInfo& p, int column) const {
    switch (column) {
    case kDate: {
        const QDateTime date = p.OfferDate.ToQDateTime();
        return date.isValid() ? QLocale().toString(date.date(), QLocale::ShortFormat) : QString();
    }
    case kLockedBy:
        // The holder's name; a holder who is not a loaded user still shows.
        if (!IsLockHolder(p.LockHolder))
            return {};
        if (const QString name = m_userNames.value(p.LockHolder); !name.isEmpty())
            return name;
        // A holder id not in the name table, such as 57, shows as "57".
        return QString::number(p.LockHolder);
    case kLastUser:
        if (p.LastUser < 1)
            return QStringLiteral("-");
        return m_userNames.value(p.LastUser);
    default:
        return Value(p, column).toString();
    }
}

QVariant RemoteProjectModel::data(const QModelIndex& index, int role) const {
    // Guards against indexes held by a view after SetProjects reset the rows.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount)
        return {};
    const RemoteProjectInfo& p = m_projects[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return Display(p, index.column());
    case Qt::EditRole:
        return Value(p, index.column());
    case Qt::BackgroundRole: {
        const QColor colour = RowColour(p, m_nHighlighted);
        // An invalid colour becomes an empty QVariant, so the view keeps its normal background.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case kYear:
        case kNumber:
        case kOfferId:
        case kLockHolder:
        case kUserId:
        case kStatus:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant RemoteProjectModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Sections beyond the titles given get an empty header.
    return section >= 0 && section < m_titles.size() ? m_titles[section] : QString();
}

void RemoteProjectModel::sort(int column, Qt::SortOrder order) {
    // The grid's sortByColumn(-1) arrives here and returns without reordering, so rows keep the
    // order the search returned.
    if (column < 0 || column >= kColumnCount)
        return;
    emit layoutAboutToBeChanged();
    std::stable_sort(m_projects.begin(), m_projects.end(),
                     [this, column, order](const RemoteProjectInfo& a, const RemoteProjectInfo& b) {
                         const QVariant va = Value(a, column);
                         const QVariant vb = Value(b, column);
                         // When the two values cannot be ordered, the result is Unordered, so
                         // neither a<b nor b<a holds; the stable sort then keeps their current
                         // order.
                         const auto c = QVariant::compare(va, vb);
                         return order == Qt::AscendingOrder ? c == QPartialOrdering::Less
                                                            : c == QPartialOrdering::Greater;
                     });
    emit layoutChanged();
}
