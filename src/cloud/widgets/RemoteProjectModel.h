#pragma once

#include "cloud/RemoteInfo.h"
#include "cloud/widgets/RemoteProjectSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

// The projects of a search as the grid shows them: one row per project, the
// 17 columns of the grid. Holds the records; formats only for display and
// sorts on the values.
class RemoteProjectModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        kOwner = 0,
        kYear,
        kNumber,
        kDate,
        kCustomer,
        kReference,
        kRevision,
        kMachines,
        kZero,
        kKey,
        kBlobName,
        kOfferId,
        kLockHolder,
        kUserId,
        kLockedBy,
        kLastUser,
        kStatus,
        kColumnCount
    };
    // The columns that stay hidden.
    static const std::vector<int>& HiddenColumns();

    // The colours that mark a row.
    static const QColor kLockedColour;    // someone holds the project
    static const QColor kHighlightColour; // the offer id that was looked for
    static const QColor kOrderColour;     // the project became an order
    static constexpr int32_t kOrderStatus = 4;
    // The colour of a project's row, invalid for the normal colours.
    static QColor RowColour(const RemoteProjectInfo& project, int32_t highlighted);

    explicit RemoteProjectModel(QObject* parent = nullptr);

    // Column titles (the ids of the interface language are looked up by
    // the caller).
    void SetTitles(const QStringList& titles);
    // The projects of a load with the names of their users (owner, lock
    // holder, last user), looked up in `names` for display and sorting.
    void SetProjects(std::vector<RemoteProjectInfo> projects, UserNamesById names = {});
    void Clear() { SetProjects({}); }
    void SetHighlightedNumber(int32_t number);
    int32_t HighlightedNumber() const { return m_nHighlighted; }
    const RemoteProjectInfo& Project(int row) const { return m_projects.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    QVariant Value(const RemoteProjectInfo& p, int column) const;
    QString Display(const RemoteProjectInfo& p, int column) const;

    std::vector<RemoteProjectInfo> m_projects;
    QStringList m_titles;
    UserNamesById m_userNames;
    int32_t m_nHighlighted = -1;
};
