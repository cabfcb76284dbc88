/*
 * Declares the adapter that serves the RemoteProjectSource interface from a cloud manager, plus
 * UserNamesOf, which maps user ids to names. The adapter keeps only a reference, so the manager
 * must outlive it, and every override answers from the manager's current state.
 */
#pragma once

#include "cloud/widgets/RemoteProjectSource.h"

class CCloudManager;
class TableUsers;

// The names of the loaded users by id, in one pass over the table.
UserNamesById UserNamesOf(const TableUsers& users);

// The remote-projects dialog's view of the cloud manager.
class CloudManagerSource : public RemoteProjectSource {
public:
    // Stores the reference only, with no ownership and no copy of the manager's data.
    explicit CloudManagerSource(CCloudManager& cloud) : m_cloud(cloud) {}

    bool IsCloudAvailable() const override;
    void SetCloudUnavailable() override;
    QString LastError() const override;
    bool LastFailureIsUnreachable() const override;
    bool SetBranch(int32_t branch) override;
    bool LoadBranches() override;
    bool ListBranches(std::vector<RemoteBranchInfo>& out, const QString& agency, bool all) override;
    QStringList GetBranchUsers(const QString& agency) const override;
    bool FindUser(const QString& userCode, RemoteUserInfo& user) const override;
    UserNamesById UserNames() const override;
    int SearchProjects(const QString& agency, int32_t user, int32_t year, bool lockedOnly, int32_t number,
                       const QString& reference, const QString& customer) override;
    const std::vector<RemoteProjectInfo>& ProjectList() const override;
    bool CheckAndSetProjectLock(const QString& key, int32_t user, int32_t& holder) override;
    bool LastCheckTookLock() const override;
    bool UnlockProject(const QString& key, int32_t user) override;

private:
    CCloudManager& m_cloud;
};
