/*
 * Loads three cloud tables (users, branches and projects) into memory; each is a MyTable bound at
 * construction to its table name, with secure transport and TLS 1.2. Every load empties the
 * earlier results and runs Query. Then, for each result index, it calls SelectEntity and, when
 * that returns 0, reads the entity's properties by name into a record; an absent property leaves
 * the record's prior value. Users are kept in a hash by row key, branches and projects in vectors
 * in result order.
 */
#include "cloud/CloudTables.h"

#include "platform/Format.h"

#include <QSet>
#include <algorithm>

namespace {

// Shared set-up of the three table constructors: secure transport, the table name, and TLS 1.2 as
// the protocol setting.
void Prepare(MyTable& table, const char* name) {
    table.SetSecureTransport(true);
    table.SetTableName(QLatin1String(name));
    table.Config(QStringLiteral("SSLEnabledProtocols=TLS1.2"));
}

// Characters from..from+length-1 (0-based) of a key as a number.
int32_t KeyNumber(const QString& key, int from, int length) {
    // For example a key "XXXX00042" with from 4 and length 5 gives "00042", which reads 42; a
    // shorter key gives the digits present, and no digits give 0.
    return LeadingInt(key.mid(from, length).toLatin1());
}

} // namespace

// --- USERS -------------------------------------------------------------

TableUsers::TableUsers() {
    Prepare(*this, "USERS");
}

void TableUsers::ReadSelectedUser(RemoteUserInfo& u) const {
    // The row key carries the agency in its first four characters and the user number in the next
    // five: "XXXX00042" gives agency "XXXX" and id 42.
    u.UserCode = RowKey();
    u.IdUtente = KeyNumber(u.UserCode, 4, 5);
    u.Agency = u.UserCode.left(4);
    GetBool("attivo", u.Active);
    GetBool("connesso", u.Connected);
    GetDate("lastconnect", u.LastConnect);
    GetDate("lastdisconnect", u.LastDisconnect);
    GetDate("lastupdate", u.LastUpdate);
    GetString("nomeutente", u.Name);
    GetString("LocalVersion", u.LocalVersion);
    GetShort("userlevel", u.Level);
    GetString("guid", u.InstallationGuid);
    GetString("cambiaAg", u.ChangeAgency);
    GetString("VersionValuta", u.CurrencyVersion);
    GetLong("azione", u.Action);
    GetLong("idProgramma", u.ProgramId);
    GetLong("tipocloud", u.CloudType);
    // Only 0, 1 and 2 are kept; any other stored value, such as 5, becomes -1.
    if (u.CloudType < 0 || u.CloudType > 2)
        u.CloudType = -1;
    GetLong("attiva3D", u.Enable3D);
    GetString("email", u.EMail);
    GetDouble("moltprezzo", u.PriceMultiplier);
    GetLong("eliminato", u.Deleted);
    GetLong("profiloUtente", u.Profile);
    GetLong("tipoUpdate", u.UpdateType);
}

bool TableUsers::LoadActiveUsers() {
    m_users.clear();
    // Row keys are compared as text from "000000000" to "ZZZZ99999", and only entities whose
    // "attivo" is 1 come back.
    const int n =
        Query(QFormat("QueryString=$filter=PartitionKey eq '%s' and RowKey ge '%s00000' and RowKey le "
                      "'%s99999' and attivo eq 1",
                      m_strPartitionKey.toUtf8().constData(), "0000", "ZZZZ"));
    if (n < 0)
        return false;
    for (int i = 0; i < n; ++i) {
        RemoteUserInfo u;
        if (SelectEntity(static_cast<short>(i)) != 0)
            continue;
        // The loaded dates start a day before the record's own default.
        u.LastConnect = u.LastDisconnect = u.LastUpdate = COleDateTime{-363.0, COleDateTime::valid};
        ReadSelectedUser(u);
        // QHash::insert replaces, so of two entities with the same row key the later one stays.
        m_users.insert(u.UserCode, u);
    }
    return true;
}

const RemoteUserInfo& TableUsers::FindUser(const QString& userCode) const {
    const auto it = m_users.constFind(userCode);
    return it == m_users.constEnd() ? m_empty : it.value();
}

QStringList TableUsers::UserCodes() const {
    QStringList codes = m_users.keys();
    codes.sort();
    return codes;
}

RemoteUserInfo* TableUsers::Find(const QString& userCode) {
    const auto it = m_users.find(userCode);
    // The pointer is into m_users and holds only until the hash changes, as the clear at the start
    // of a new load does.
    return it == m_users.end() ? nullptr : &it.value();
}

const RemoteUserInfo& TableUsers::FindUserById(int32_t userId) const {
    // Codes are walked in sorted order, so when two users share an id the one with the lowest code
    // is returned; each call sorts every code first.
    for (const QString& code : UserCodes())
        if (const RemoteUserInfo& u = *m_users.constFind(code); u.IdUtente == userId)
            return u;
    return m_empty;
}

QString TableUsers::FindUserCodeByGuid(const QString& guid) const {
    // Same sorted walk: of users sharing a guid the lowest code wins; no match gives an empty
    // string.
    for (const QString& code : UserCodes())
        if (m_users.constFind(code)->InstallationGuid == guid)
            return code;
    return {};
}

// --- BRANCHES ----------------------------------------------------------

TableBranches::TableBranches() {
    Prepare(*this, "BRANCHES");
}

bool TableBranches::LoadBranches() {
    m_list.clear();
    const int n =
        Query(QFormat("QueryString=$filter=PartitionKey eq '%s'", m_strPartitionKey.toUtf8().constData()));
    if (n < 0)
        return false;
    for (int i = 0; i < n; ++i) {
        if (SelectEntity(static_cast<short>(i)) != 0)
            continue;
        RemoteBranchInfo b;
        b.Key = RowKey();
        // Same key layout as users: agency in the first four characters, branch number in the next
        // five.
        b.BranchNumber = KeyNumber(b.Key, 4, 5);
        b.AgencyCode = b.Key.left(4);
        GetString("cap", b.Cap);
        GetString("cellulare", b.Cellulare);
        GetString("citta", b.Citta);
        GetString("cliente", b.Cliente);
        GetString("cognome", b.Cognome);
        GetString("ditta", b.Ditta);
        GetString("email", b.Email);
        GetString("fax", b.Fax);
        GetString("nome", b.Nome);
        GetString("professione", b.Professione);
        GetString("provincia", b.Provincia);
        GetString("stato", b.Stato);
        GetString("telefono", b.Telefono);
        GetString("via", b.Via);
        GetLong("iddistributore", b.DistributorId);
        GetDouble("KFactor", b.KFactor);
        GetDouble("Discount", b.Discount);
        GetLong("profiloUtente", b.Profile);
        GetString("padre", b.ParentKey);
        m_list.push_back(b);
    }
    return true;
}

const RemoteBranchInfo& TableBranches::FindBranch(const QString& key) const {
    for (const RemoteBranchInfo& b : m_list)
        if (b.Key == key)
            return b;
    return m_empty;
}

bool TableBranches::CollectSubBranches(std::vector<RemoteBranchInfo>& out, const QString& parentKey) const {
    // Depth first; every branch is visited once, so a cycle of parent links
    // ends instead of running forever.
    QSet<QString> seen{parentKey};
    // Each frame holds a parent key and the index in m_list where its search for children resumes.
    std::vector<std::pair<QString, size_t>> stack{{parentKey, 0}};
    while (!stack.empty()) {
        auto& [parent, next] = stack.back();
        bool descended = false;
        for (; next < m_list.size(); ++next) {
            const RemoteBranchInfo& b = m_list[next];
            if (b.ParentKey != parent || seen.contains(b.Key))
                continue;
            seen.insert(b.Key);
            out.push_back(b);
            // next is moved past the child before push_back, because the push may reallocate the
            // stack and leave the parent/next binding dangling; the parent's scan later resumes
            // after this child. For A with children B and C, and B with child D, out gets B, D, C.
            ++next;
            stack.push_back({b.Key, 0});
            descended = true;
            break;
        }
        // A frame with no child left ends, and the walk goes back to its parent's saved index.
        if (!descended)
            stack.pop_back();
    }
    // Records already in out before the call also make this true.
    return !out.empty();
}

// --- REMOTEOFFERCTA ----------------------------------------------------

TableProjects::TableProjects() {
    Prepare(*this, "REMOTEOFFERCTA");
}

void TableProjects::ReadSelectedProject(RemoteProjectInfo& p) const {
    p.Key = RowKey();
    const RemoteKeyParts parts = SplitRemoteKey(p.Key);
    p.AgencyCode = parts.agency;
    p.UserId = parts.user;
    p.Year = parts.year;
    p.ProjectNumber = parts.number;
    p.OfferId = parts.offerId;
    GetString("blobname", p.BlobName);
    GetString("cliente", p.Customer);
    GetDate("dataoffer", p.OfferDate);
    GetLong("nmacchine", p.MachineCount);
    GetString("revisione", p.Revision);
    GetLong("ordine", p.OrderStatus);
    GetString("riferimento", p.Reference);
    GetDouble("totale", p.Total);
    GetLong("shared", p.LockHolder);
    GetString("OffertaS", p.OfferNumberText);
    GetLong("statoLavoro", p.LastUser);
    GetString("oneriAggiuntivi", p.ExtraCharges);
}

bool TableProjects::ReadProjects(const QString& filter) {
    m_list.clear();
    const int n = Query(filter);
    if (n < 0)
        return false;
    for (int i = 0; i < n; ++i) {
        RemoteProjectInfo p;
        // A project without "nmacchine" keeps a machine count of 1.
        p.MachineCount = 1;
        if (SelectEntity(static_cast<short>(i)) != 0)
            continue;
        ReadSelectedProject(p);
        m_list.push_back(p);
    }
    return true;
}
