#pragma once

#include "cloud/RemoteInfo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// User names by user id, looked up once for each load of the grid.
using UserNamesById = QHash<int32_t, QString>;

// What the remote-projects dialog asks of the cloud: the branch and user
// directory, the project search and the project locks. The program hands in
// the cloud manager (CloudManagerSource); tests hand in a fake.
class RemoteProjectSource {
public:
    virtual ~RemoteProjectSource() = default;

    virtual bool IsCloudAvailable() const = 0;
    virtual void SetCloudUnavailable() = 0;
    virtual QString LastError() const = 0;
    // The last failure was no answer at all (host not found, refused, timed out).
    virtual bool LastFailureIsUnreachable() const = 0;

    virtual bool SetBranch(int32_t branch) = 0;
    virtual bool LoadBranches() = 0;
    // The branches a user of the agency may see (all of them with all).
    virtual bool ListBranches(std::vector<RemoteBranchInfo>& out, const QString& agency, bool all) = 0;
    // The user codes of the agency's active users.
    virtual QStringList GetBranchUsers(const QString& agency) const = 0;
    // A loaded user by code; false (and user untouched) when there is none.
    virtual bool FindUser(const QString& userCode, RemoteUserInfo& user) const = 0;
    // The loaded users' names by id; of users who share an id, the first
    // by user code.
    virtual UserNamesById UserNames() const = 0;

    // Count of the projects found (ProjectList), -1 on failure.
    virtual int SearchProjects(const QString& agency, int32_t user, int32_t year, bool lockedOnly,
                               int32_t number, const QString& reference, const QString& customer) = 0;
    virtual const std::vector<RemoteProjectInfo>& ProjectList() const = 0;
    // Reports the holder and locks the project for the user when it is free.
    virtual bool CheckAndSetProjectLock(const QString& key, int32_t user, int32_t& holder) = 0;
    // The last check-and-set took the lock just now (it was free).
    virtual bool LastCheckTookLock() const = 0;
    virtual bool UnlockProject(const QString& key, int32_t user) = 0;
};
