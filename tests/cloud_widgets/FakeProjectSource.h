/*
 * Stands in for the cloud behind RemoteProjectSource, holding two agencies' branches, users and
 * projects in memory and answering each call from them. Tests set the public fail flags or clear
 * available before the code under test runs, then read back searches, locks, unlocks and
 * nameLookups. SearchProjects fills found, and ProjectList hands it out, so the list shows the
 * last search that did not fail. Lock state lives in each project's LockHolder, with -1 meaning
 * free, and carries over from call to call.
 */
#pragma once

#include "cloud/widgets/RemoteProjectSource.h"

#include <QString>
#include <map>
#include <vector>

// A cloud of two agencies for the dialog: branches, users and projects in
// memory, searched and locked as the cloud manager does; every call noted.
class FakeProjectSource : public RemoteProjectSource {
public:
    // One recorded SearchProjects call, with the arguments in the order they were passed. Calls
    // made while failSearch is set are recorded too.
    struct Search {
        QString agency;
        int32_t user, year;
        bool lockedOnly;
        int32_t number;
        QString reference, customer;
    };

    // Agency A001 has users 1 and 2, and B002 has user 3. Project 102 starts held by user 2. Both
    // agencies own a project 101 of the same year, so only the agency tells those two apart.
    FakeProjectSource() {
        branches = {Branch("A001", "North Fans"), Branch("B002", "South Air")};
        AddUser("A001", 1, "Anna");
        AddUser("A001", 2, "Bruno");
        AddUser("B002", 3, "Carla");
        projects = {Project("A001", 1, 2026, 101, "Acme", "Tunnel", -1),
                    Project("A001", 2, 2026, 102, "Bolt", "Mine", 2),
                    Project("A001", 1, 2025, 90, "Acme", "Old", -1),
                    Project("B002", 3, 2026, 101, "Cobalt", "Mall", -1)};
    }

    bool IsCloudAvailable() const override { return available; }
    void SetCloudUnavailable() override { available = false; }
    QString LastError() const override { return error; }
    bool LastFailureIsUnreachable() const override { return unreachable; }
    bool SetBranch(int32_t b) override {
        branch = b;
        return true;
    }
    bool LoadBranches() override { return available; }
    // A branch is kept when all is set, when it belongs to the agency, or when its ParentKey
    // equals the agency plus "00001". After AddSubBranch("C003", ..., "A001", ...), agency A001
    // lists both A001 and C003. Returns false when nothing matched.
    bool ListBranches(std::vector<RemoteBranchInfo>& out, const QString& agency, bool all) override {
        out.clear();
        // The own branch and the branches under it (one level is enough here).
        const QString own = agency + QStringLiteral("00001");
        for (const RemoteBranchInfo& b : branches)
            if (all || b.AgencyCode == agency || (!b.ParentKey.isEmpty() && b.ParentKey == own))
                out.push_back(b);
        return !out.empty();
    }
    QStringList GetBranchUsers(const QString& agency) const override {
        QStringList codes;
        for (const auto& [code, user] : users)
            if (user.Agency == agency)
                codes << code;
        return codes;
    }
    bool FindUser(const QString& code, RemoteUserInfo& user) const override {
        const auto it = users.find(code);
        if (it == users.end())
            return false;
        user = it->second;
        return true;
    }
    // Walks users in code order and keeps the first name met for each IdUtente. Each call adds one
    // to nameLookups.
    UserNamesById UserNames() const override {
        ++nameLookups;
        UserNamesById names;
        for (const auto& [code, user] : users)
            if (!names.contains(user.IdUtente))
                names.insert(user.IdUtente, user.Name);
        return names;
    }
    // An empty agency or "-1" means every agency, a negative user or year means any, and a number
    // of zero or less means any. Customer and reference match as case-insensitive prefixes, so
    // ("A001", -1, 2026, false, 0, "", "ac") keeps only Acme's project 101 and returns 1. With
    // failSearch set, found keeps its old contents and the call returns -1.
    int SearchProjects(const QString& agency, int32_t user, int32_t year, bool lockedOnly, int32_t number,
                       const QString& reference, const QString& customer) override {
        searches.push_back({agency, user, year, lockedOnly, number, reference, customer});
        if (failSearch)
            return -1;
        found.clear();
        for (const RemoteProjectInfo& p : projects) {
            if (!agency.isEmpty() && agency != QLatin1String("-1") && p.AgencyCode != agency)
                continue;
            if ((user >= 0 && p.UserId != user) || (year >= 0 && p.Year != year))
                continue;
            if (number > 0 && p.ProjectNumber != number)
                continue;
            if (!customer.isEmpty() && !p.Customer.startsWith(customer, Qt::CaseInsensitive))
                continue;
            if (!reference.isEmpty() && !p.Reference.startsWith(reference, Qt::CaseInsensitive))
                continue;
            found.push_back(p);
        }
        return static_cast<int>(found.size());
    }
    const std::vector<RemoteProjectInfo>& ProjectList() const override { return found; }
    // holder and tookLock are reset first, so a failed call never reports the previous call's
    // lock. A user below 1 succeeds without touching any project, and an unknown key fails. If the
    // project's LockHolder passes IsLockHolder, the call reports that holder and succeeds without
    // taking the lock. Otherwise the user becomes holder and tookLock is set. Every call, failing
    // ones included, appends its key to locks.
    bool CheckAndSetProjectLock(const QString& key, int32_t user, int32_t& holder) override {
        holder = -1;
        tookLock = false;
        locks.push_back(key);
        if (failLock)
            return false;
        if (user < 1)
            return true;
        RemoteProjectInfo* p = Find(key);
        if (!p)
            return false;
        if (IsLockHolder(p->LockHolder)) {
            holder = p->LockHolder;
            return true;
        }
        p->LockHolder = user;
        holder = user;
        tookLock = true;
        return true;
    }
    bool LastCheckTookLock() const override { return tookLock; }
    // The key is recorded before failUnlock is checked, so a failed release is still counted. The
    // holder is cleared only when it equals user, and an unknown key or another holder still
    // returns true.
    bool UnlockProject(const QString& key, int32_t user) override {
        unlocks.push_back(key);
        if (failUnlock)
            return false;
        RemoteProjectInfo* p = Find(key);
        if (p && p->LockHolder == user)
            p->LockHolder = -1;
        return true;
    }

    // The pointer goes into projects and stays valid only until projects grows, for example
    // through AddSubBranch.
    RemoteProjectInfo* Find(const QString& key) {
        for (RemoteProjectInfo& p : projects)
            if (p.Key == key)
                return &p;
        return nullptr;
    }

    // Read by IsCloudAvailable and LoadBranches. Once SetCloudUnavailable clears it, nothing here
    // sets it back.
    bool available = true;
    bool failSearch = false;
    bool failLock = false;
    bool failUnlock = false; // a release that does not reach the cloud
    bool tookLock = false;
    bool unreachable = false;
    QString error = QStringLiteral("no Table");
    int32_t branch = 0;
    std::vector<RemoteBranchInfo> branches;
    std::map<QString, RemoteUserInfo> users;
    std::vector<RemoteProjectInfo> projects;
    // Matches of the last SearchProjects that did not fail. ProjectList returns it by reference.
    std::vector<RemoteProjectInfo> found;
    std::vector<Search> searches;
    std::vector<QString> locks, unlocks;
    // Declared mutable so that the const UserNames can count its calls.
    mutable int nameLookups = 0;

    // A branch under another one, with one user and one project of its own.
    void AddSubBranch(const char* agency, const char* name, const char* parentAgency, int32_t user,
                      const char* userName, const char* customer) {
        RemoteBranchInfo b = Branch(agency, name);
        // Built the same way Branch builds a key, so ListBranches for parentAgency picks this
        // branch up.
        b.ParentKey = QString::fromLatin1(parentAgency) + QStringLiteral("00001");
        branches.push_back(b);
        AddUser(agency, user, userName);
        projects.push_back(Project(agency, user, 2026, 101, customer, "Sub", -1));
    }

private:
    static RemoteBranchInfo Branch(const char* agency, const char* name) {
        RemoteBranchInfo b;
        b.AgencyCode = QString::fromLatin1(agency);
        b.Key = b.AgencyCode + QStringLiteral("00001");
        b.Cliente = QString::fromLatin1(name);
        return b;
    }
    void AddUser(const char* agency, int32_t id, const char* name) {
        RemoteUserInfo u;
        u.Agency = QString::fromLatin1(agency);
        u.IdUtente = id;
        u.Name = QString::fromLatin1(name);
        // The agency followed by the id in five zero-padded digits, so agency A001 with id 1 gives
        // "A00100001". Users are keyed by this code, so adding the same agency and id again
        // replaces the earlier user.
        u.UserCode = u.Agency + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));
        users[u.UserCode] = u;
    }
    // OfferId copies number, and BlobName is the key itself. As a result, both of the key's last
    // two arguments carry the project number.
    static RemoteProjectInfo Project(const char* agency, int32_t user, int32_t year, int32_t number,
                                     const char* customer, const char* reference, int32_t holder) {
        RemoteProjectInfo p;
        p.AgencyCode = QString::fromLatin1(agency);
        p.UserId = user;
        p.Year = year;
        p.ProjectNumber = number;
        p.OfferId = number;
        p.Customer = QString::fromLatin1(customer);
        p.Reference = QString::fromLatin1(reference);
        p.LockHolder = holder;
        p.Key = RemoteProjectKey(p.AgencyCode, user, year, number, number);
        p.BlobName = p.Key;
        return p;
    }
};
