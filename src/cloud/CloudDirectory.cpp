/*
 * Reads the branch and user directory of the current branch from the cloud tables. The branch
 * listing (m_branchList) is matched against the loaded branches (m_branches), and the loaded
 * active users (m_users) are joined to branches through the first four characters of each branch
 * key. The reads for single users, the application record and login profiles each open a
 * short-lived table partitioned by the branch id. Every call first needs a branch id (Begin) and,
 * for a request, an available cloud (RequireCloud).
 */
#include "cloud/CloudManager.h"

#include "platform/Format.h"

// The user and branch directory of the customer: branches, active users,
// the application record and the login profiles.

int CCloudManager::QueryBranches() {
    if (!Begin())
        return -1;
    // Even when TryCloudAgain brings the cloud back, this call still fails with kErrNoTable; only
    // the next call queries.
    if (!m_bCloudAvailable) {
        // The listing may find the cloud back for the next call.
        TryCloudAgain();
        FailText(kErrNoTable, QStringLiteral("no Table"));
        return -1;
    }
    m_branchList.SetTableName(QStringLiteral("BRANCHES"));
    m_branchList.Config(QStringLiteral("SSLEnabledProtocols=TLS1.2"));
    if (m_branchList.Query(
            QFormat("QueryString=$filter=PartitionKey eq '%s'", m_strBranchId.toUtf8().constData())) < 0) {
        FailFromTable(m_branchList);
        return -1;
    }
    return 0;
}

bool CCloudManager::LoadBranches() {
    if (!Begin() || !RequireCloud())
        return false;
    if (!m_branches.LoadBranches())
        return FailFromTable(m_branches);
    return true;
}

int CCloudManager::GetVisibleBranches(std::vector<RemoteBranchInfo>& out) {
    // Without a branch id nothing is queried and the failure codes are left as they were.
    if (m_strBranchId.isEmpty() || QueryBranches() != 0)
        return -1;
    for (int i = 0; i < m_branchList.EntityCount(); ++i) {
        if (m_branchList.SelectEntity(static_cast<short>(i)) != 0) {
            FailFrom(m_branchList);
            return -1;
        }
        // The branch list only supplies the row keys; the full records come from m_branches, and
        // those with an empty Cliente are skipped.
        const RemoteBranchInfo& b = m_branches.FindBranch(m_branchList.RowKey());
        if (!b.Cliente.isEmpty())
            out.push_back(b);
    }
    return 0;
}

bool CCloudManager::ListBranches(std::vector<RemoteBranchInfo>& out, const QString& agency, bool all) {
    if (m_strBranchId.isEmpty())
        return false;
    const QString own = agency + m_strBranchId;
    // With no branches loaded, the listing runs only for its side effects (a failure text, a retry
    // of the cloud); its result is discarded and the call fails.
    if (m_branches.m_list.empty()) {
        std::vector<RemoteBranchInfo> none;
        GetVisibleBranches(none);
        return false;
    }
    if (all) {
        out.insert(out.end(), m_branches.m_list.begin(), m_branches.m_list.end());
        return true;
    }
    // The own branch (agency followed by branch id) comes first, then its sub-branches; without
    // all, the caller's existing entries are kept ahead of them.
    for (const RemoteBranchInfo& b : m_branches.m_list)
        if (b.Key == own) {
            out.push_back(b);
            break;
        }
    m_branches.CollectSubBranches(out, own);
    return true;
}

int CCloudManager::BuildBranchUserIndex() {
    m_users.LoadActiveUsers();
    const QStringList codes = m_users.UserCodes();
    for (const RemoteBranchInfo& b : m_branches.m_list) {
        // A user belongs to every branch whose key starts with the user's agency, so with several
        // such branches the last one's distributor, factor and discount stay on the user.
        const QString agency = b.Key.left(4);
        QStringList list;
        for (const QString& code : codes) {
            RemoteUserInfo* u = m_users.Find(code);
            if (!u || u->Agency != agency)
                continue;
            u->DistributorId = b.DistributorId;
            u->KFactor = b.KFactor;
            u->Discount = b.Discount;
            list.append(code);
        }
        m_branchUsers.insert(b.Key, list);
    }
    return static_cast<int>(m_users.m_users.size());
}

QStringList CCloudManager::GetBranchUsers(const QString& agency) const {
    if (agency == QLatin1String("-1"))
        return {};
    // A branch key with no index entry gives an empty list.
    return m_branchUsers.value(agency + m_strBranchId);
}

bool CCloudManager::ReadUser(const QString& userCode, RemoteUserInfo& out) {
    // Once the users are loaded, the answer comes from memory without a request and is always
    // true.
    if (m_users.IsLoaded()) {
        out = m_users.FindUser(userCode);
        return true;
    }
    if (!Begin() || !RequireCloud())
        return false;
    if (userCode.isEmpty())
        return FailText(kErrInvalidKey, QStringLiteral("Invalid key"));
    if (userCode.size() > 11)
        return FailText(kErrInvalidKey, QStringLiteral("Invalid key"));
    out = RemoteUserInfo();
    // A user code is the agency plus a five-digit id, e.g. "0001"+"00042": mid(4, 5) is "00042"
    // and left(4) is "0001".
    out.IdUtente = LeadingInt(userCode.mid(4, 5).toLatin1());
    out.Agency = userCode.left(4);
    TableUsers table;
    if (!OpenTable(table, "USERS"))
        return false;
    if (table.GetEntity(m_strBranchId, userCode) != 0)
        return FailFrom(table);
    table.ReadSelectedUser(out);
    // Defaults for a user whose agency matches no loaded branch.
    out.DistributorId = 0;
    out.KFactor = 10.0;
    out.Discount = 0.0;
    for (const RemoteBranchInfo& b : m_branches.m_list)
        if (b.Key == out.Agency + m_strBranchId) {
            out.DistributorId = b.DistributorId;
            out.KFactor = b.KFactor;
            out.Discount = b.Discount;
            break;
        }
    return true;
}

int CCloudManager::ReadApplicationInfo(RemoteApplicationInfo& out) {
    // Preset so that a failed or skipped read still leaves text to show; TipoCloud and
    // ContatoreUnivoco are not preset.
    const QString na = QStringLiteral("N.A.");
    out.Version = out.VersionDbMacchine = out.VersionDbPrezzi = out.ExeVer = out.SetupVersion =
        out.SetupAddress = na;
    out.VersionValuta = 0;
    if (!Begin())
        return -1;
    if (!RequireCloud())
        return -1;
    MyTable table;
    if (!OpenTable(table, "APPLICATIONS"))
        return 0;
    // The application record is the single entity with row key "00001" in the branch's partition.
    if (table.GetEntity(m_strBranchId, QFormat("%05d", 1)) != 0) {
        FailFrom(table);
        return 0;
    }
    table.GetString("exever", out.ExeVer);
    table.GetString("Version", out.Version);
    table.GetString("VersionDBMac", out.VersionDbMacchine);
    table.GetString("VersionDBPrz", out.VersionDbPrezzi);
    table.GetString("VersionSetup", out.SetupVersion);
    table.GetString("urlSetup", out.SetupAddress);
    table.GetLong("VersionValuta", out.VersionValuta);
    table.GetLong("TipoCloud", out.TipoCloud);
    table.GetLong("ContatoreUnivoco", out.ContatoreUnivoco);
    return 1;
}

bool CCloudManager::UpdateLocalVersion(const QString& guid, const QString& version) {
    if (!Begin() || !RequireCloud())
        return false;
    const QString code = m_users.FindUserCodeByGuid(guid);
    if (code.isEmpty() || guid.isEmpty())
        return false;
    MyTable table;
    if (!OpenTable(table, "USERS"))
        return false;
    if (table.GetEntity(m_strBranchId, code) != 0)
        return FailFrom(table);
    // Merged: the other properties of the user stay as they are.
    if (table.SetString("LocalVersion", version) != 0 || table.MergeEntityIfUnchanged() != 0)
        return FailFrom(table);
    // The cached user changes only after the cloud write has succeeded.
    if (RemoteUserInfo* u = m_users.Find(code))
        u->LocalVersion = version;
    return true;
}

int CCloudManager::ReadLoginProfiles() {
    if (!Begin())
        return 0;
    if (!RequireCloud())
        return 0;
    MyTable table;
    if (!OpenTable(table, "LOGIN"))
        return 0;
    // Any failure, including no login entity, gives 0 and not an error code; only the first entity
    // is read.
    if (table.Query(
            QFormat("QueryString=$filter=PartitionKey eq '%s' ", m_strBranchId.toUtf8().constData())) < 1)
        return 0;
    if (table.SelectEntity(0) != 0)
        return 0;
    int32_t profiles = 0;
    table.GetLong("Profili", profiles);
    // A missing, zero or negative count reads as 0.
    return profiles < 1 ? 0 : profiles;
}
