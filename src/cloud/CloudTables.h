#pragma once

#include "cloud/MyTable.h"
#include "cloud/RemoteInfo.h"

#include <QHash>
#include <QString>
#include <vector>

// The USERS table of the cloud manager with the active users it loaded,
// keyed by user code.
class TableUsers : public MyTable {
public:
    TableUsers();
    // Replaces the loaded users with the active users of the partition.
    bool LoadActiveUsers();
    // Reads the selected entity into a user record (each field from its
    // default when the property is missing).
    void ReadSelectedUser(RemoteUserInfo& user) const;
    // The loaded record, else an empty record (user id -1).
    const RemoteUserInfo& FindUser(const QString& userCode) const;
    const RemoteUserInfo& FindUserById(int32_t userId) const;
    QString FindUserCodeByGuid(const QString& guid) const;
    bool IsLoaded() const { return !m_users.isEmpty(); }
    // User codes in a stable order (sorted), for the branch index.
    QStringList UserCodes() const;
    RemoteUserInfo* Find(const QString& userCode);

    QHash<QString, RemoteUserInfo> m_users;

private:
    RemoteUserInfo m_empty;
};

// The BRANCHES table with the branches it loaded, in query order.
class TableBranches : public MyTable {
public:
    TableBranches();
    bool LoadBranches();
    const RemoteBranchInfo& FindBranch(const QString& key) const;
    // Appends the descendants of a branch, depth first; a cycle of parent
    // links is walked once. True when `out` holds any record afterwards.
    bool CollectSubBranches(std::vector<RemoteBranchInfo>& out, const QString& parentKey) const;

    std::vector<RemoteBranchInfo> m_list;

private:
    RemoteBranchInfo m_empty;
};

// The REMOTEOFFERCTA table with the projects of the last search.
class TableProjects : public MyTable {
public:
    TableProjects();
    bool ReadProjects(const QString& filter);
    // Reads the selected entity into a project record.
    void ReadSelectedProject(RemoteProjectInfo& project) const;

    std::vector<RemoteProjectInfo> m_list;
};
