/*
 * Lets the remote-projects dialog reach the cloud manager through its source interface, and most
 * methods here pass the call straight to the manager they hold by reference. LoadBranches adds one
 * step after a successful load. FindUser turns the manager's lookup, which marks a miss with
 * IdUtente -1, into a bool plus a copy. UserNamesOf builds the id-to-name map that the dialog
 * passes to its project grid.
 */
#include "cloud/widgets/CloudManagerSource.h"

#include "cloud/CloudManager.h"
#include "cloud/CloudTables.h"

bool CloudManagerSource::IsCloudAvailable() const {
    return m_cloud.IsCloudAvailable();
}

void CloudManagerSource::SetCloudUnavailable() {
    m_cloud.SetCloudUnavailable();
}

QString CloudManagerSource::LastError() const {
    return m_cloud.LastError();
}

bool CloudManagerSource::LastFailureIsUnreachable() const {
    return m_cloud.LastFailureIsUnreachable();
}

bool CloudManagerSource::SetBranch(int32_t branch) {
    return m_cloud.SetBranch(branch);
}

// A failed load leaves the branch-user index as it was. Only a successful load rebuilds it, so
// GetBranchUsers answers from the branches that were just loaded.
bool CloudManagerSource::LoadBranches() {
    const bool loaded = m_cloud.LoadBranches();
    // The users of each branch, fresh for this dialog (names and lists).
    if (loaded)
        m_cloud.BuildBranchUserIndex();
    return loaded;
}

bool CloudManagerSource::ListBranches(std::vector<RemoteBranchInfo>& out, const QString& agency, bool all) {
    return m_cloud.ListBranches(out, agency, all);
}

QStringList CloudManagerSource::GetBranchUsers(const QString& agency) const {
    return m_cloud.GetBranchUsers(agency);
}

bool CloudManagerSource::FindUser(const QString& userCode, RemoteUserInfo& user) const {
    // For an unknown code the manager's lookup returns an entry with IdUtente -1. That entry is
    // reported as false, and the caller's user is left untouched.
    const RemoteUserInfo& found = m_cloud.Users().FindUser(userCode);
    if (found.IdUtente == -1)
        return false;
    user = found;
    return true;
}

// Walks the codes in UserCodes order and dereferences each lookup without a check, so every listed
// code must be a key of m_users. The reserve assumes one name per user, which is an upper bound
// when ids repeat.
UserNamesById UserNamesOf(const TableUsers& users) {
    UserNamesById names;
    names.reserve(users.m_users.size());
    // In user-code order, so an id two users share names the first, as
    // TableUsers::FindUserById finds it.
    for (const QString& code : users.UserCodes()) {
        const RemoteUserInfo& u = *users.m_users.constFind(code);
        if (!names.contains(u.IdUtente))
            names.insert(u.IdUtente, u.Name);
    }
    return names;
}

// Rebuilt from the manager's current user table on every call; nothing is cached here.
UserNamesById CloudManagerSource::UserNames() const {
    return UserNamesOf(m_cloud.Users());
}

int CloudManagerSource::SearchProjects(const QString& agency, int32_t user, int32_t year, bool lockedOnly,
                                       int32_t number, const QString& reference, const QString& customer) {
    return m_cloud.SearchProjects(agency, user, year, lockedOnly, number, reference, customer);
}

const std::vector<RemoteProjectInfo>& CloudManagerSource::ProjectList() const {
    return m_cloud.ProjectList();
}

bool CloudManagerSource::CheckAndSetProjectLock(const QString& key, int32_t user, int32_t& holder) {
    return m_cloud.CheckAndSetProjectLock(key, user, holder);
}

bool CloudManagerSource::LastCheckTookLock() const {
    return m_cloud.LastCheckTookLock();
}

bool CloudManagerSource::UnlockProject(const QString& key, int32_t user) {
    return m_cloud.UnlockProject(key, user);
}
