/*
 * Seeds the emulator's BRANCHES, USERS, APPLICATIONS and LOGIN tables through a helper that writes
 * one entity per call under the fixture manager's branch partition, then checks what the manager
 * reads back. Branch rows are keyed by an agency code followed by the branch id, and a "padre"
 * property names another branch's row key, which is what ListBranches walks to list the branches
 * below an agency. Users are indexed by branch, read singly and have a version written back, and a
 * manager that never connected answers -1 with "no Table".
 */
#include "CloudFixture.h"

namespace {

// The branch and user directory as the start-up and the remote-projects
// dialog read it.
class CloudDirectoryTest : public CloudFixture {
protected:
    // Writes one entity of a directory table with text and number properties.
    void Put(const char* table, const QString& rowKey, const QList<QPair<QByteArray, QVariant>>& properties) {
        // A separate table client attached to the emulator writes the rows, so the manager under
        // test reads them as another writer left them.
        MyTable t;
        Emulator::Attach(t, true);
        t.SetTableName(QLatin1String(table));
        // The partition is the manager's branch id, which keeps each test's rows apart from tests
        // running in parallel on the same emulator.
        t.NewEntity(m_cloud->BranchId(), rowKey);
        for (const auto& [name, value] : properties) {
            // Ints go in as typed integers and doubles as an explicit Edm.Double property; any
            // other value, a QString included, is stored as a string.
            if (value.typeId() == QMetaType::Int)
                t.SetInt(name, value.toInt());
            else if (value.typeId() == QMetaType::Double)
                t.AddProperty(QString::fromLatin1(name), "Edm.Double", QByteArray::number(value.toDouble()));
            else
                t.SetString(name, value.toString());
        }
        // ASSERT in a void helper returns only from Put, so a failed insert is reported but the
        // test goes on to its own checks.
        ASSERT_EQ(t.InsertWrittenEntity(), 0) << t.LastError().toStdString();
    }
    // Row key of a branch, e.g. "AAAA" on branch 12 gives "AAAA00012".
    QString Branch(const char* agency) const { return QLatin1String(agency) + m_cloud->BranchId(); }
};

TEST_F(CloudDirectoryTest, BranchesUsersAndTheirIndex) {
    // A (top), B under A, C under B, D under A, E elsewhere.
    Put("BRANCHES", Branch("AAAA"), {{"cliente", "Agency A"}, {"KFactor", 2.5}, {"iddistributore", 3}});
    Put("BRANCHES", Branch("BBBB"), {{"cliente", "Agency B"}, {"padre", Branch("AAAA")}});
    Put("BRANCHES", Branch("CCCC"), {{"cliente", "Agency C"}, {"padre", Branch("BBBB")}});
    Put("BRANCHES", Branch("DDDD"), {{"cliente", "Agency D"}, {"padre", Branch("AAAA")}});
    // E has an empty cliente and no row points at it, so it loads with the others but stays out of
    // A's listing.
    Put("BRANCHES", Branch("EEEE"), {{"cliente", ""}});
    Put("USERS", "AAAA00017",
        {{"attivo", 1}, {"nomeutente", QString::fromUtf8("Zoë & Co")}, {"tipocloud", 5}, {"guid", "G-17"}});
    Put("USERS", "AAAA00018",
        {{"attivo", 1}, {"nomeutente", "Second"}, {"tipocloud", 2}, {"idProgramma", 4}});
    Put("USERS", "BBBB00020", {{"attivo", 0}, {"nomeutente", "Inactive"}});

    ASSERT_TRUE(m_cloud->Branches().LoadBranches());
    // LoadBranches reads every row of the partition, E included, so the count is five before any
    // walk filters it.
    ASSERT_EQ(m_cloud->Branches().m_list.size(), 5u);
    std::vector<RemoteBranchInfo> list;
    // The expected order is depth first: C, the child of B, comes before D, the second child of A.
    ASSERT_TRUE(m_cloud->ListBranches(list, "AAAA", false));
    QStringList names;
    for (const auto& b : list)
        names << b.Cliente;
    EXPECT_EQ(names, QStringList({"Agency A", "Agency B", "Agency C", "Agency D"}));

    // Only rows with attivo 1 are indexed, so BBBB00020 is left out and the count is 2.
    EXPECT_EQ(m_cloud->BuildBranchUserIndex(), 2) << "active users only";
    EXPECT_EQ(m_cloud->GetBranchUsers("AAAA"), QStringList({"AAAA00017", "AAAA00018"}));
    EXPECT_TRUE(m_cloud->GetBranchUsers("-1").isEmpty());
    const RemoteUserInfo& u = m_cloud->Users().FindUser("AAAA00017");
    // No property carries the id, so 17 is taken from the row key AAAA00017, as FindUserById(18)
    // later finds AAAA00018.
    EXPECT_EQ(u.IdUtente, 17);
    EXPECT_EQ(u.Name, QString::fromUtf8("Zoë & Co"));
    EXPECT_EQ(u.CloudType, -1) << "5 is out of range";
    EXPECT_EQ(u.ProgramId, 1) << "absent keeps its default";
    EXPECT_DOUBLE_EQ(u.PriceMultiplier, 1.0);
    // KFactor and DistributorId are set only on the AAAA branch row, so they reach the user
    // through its agency.
    EXPECT_DOUBLE_EQ(u.KFactor, 2.5) << "taken from the user's branch";
    EXPECT_EQ(u.DistributorId, 3);
    EXPECT_EQ(m_cloud->Users().FindUser("AAAA00018").CloudType, 2);
    EXPECT_EQ(m_cloud->Users().FindUserById(18).UserCode, "AAAA00018");
    // An unknown code gives an entry whose IdUtente is -1 instead of failing.
    EXPECT_EQ(m_cloud->Users().FindUser("ZZZZ00001").IdUtente, -1);

    RemoteUserInfo signedIn;
    EXPECT_TRUE(m_cloud->ReadUser("AAAA00018", signedIn));
    EXPECT_EQ(signedIn.Name, "Second");

    // The program version goes into the user's own entity and nowhere else.
    EXPECT_TRUE(m_cloud->UpdateLocalVersion("G-17", "2.1.0"));
    // The user is found by its guid property; a guid no row carries writes nothing and returns
    // false.
    EXPECT_FALSE(m_cloud->UpdateLocalVersion("unknown", "2.1.0"));
    // A second manager reads the stored entity, so the check sees what the service holds; the name
    // must survive the write unchanged.
    auto fresh = NewManager();
    RemoteUserInfo read;
    ASSERT_TRUE(fresh->ReadUser("AAAA00017", read)) << fresh->LastError().toStdString();
    EXPECT_EQ(read.LocalVersion, "2.1.0");
    EXPECT_EQ(read.Name, QString::fromUtf8("Zoë & Co"));
}

// Parent links that go round in a circle, or a branch that is its own
// parent: the walk under a branch ends, and lists each branch once.
TEST_F(CloudDirectoryTest, ACycleOfParentLinksEndsTheWalk) {
    // A, B and C point at each other in a ring and D names itself, so a walk that did not remember
    // visited branches would never end.
    Put("BRANCHES", Branch("AAAA"), {{"cliente", "Agency A"}, {"padre", Branch("CCCC")}});
    Put("BRANCHES", Branch("BBBB"), {{"cliente", "Agency B"}, {"padre", Branch("AAAA")}});
    Put("BRANCHES", Branch("CCCC"), {{"cliente", "Agency C"}, {"padre", Branch("BBBB")}});
    Put("BRANCHES", Branch("DDDD"), {{"cliente", "Agency D"}, {"padre", Branch("DDDD")}});
    ASSERT_TRUE(m_cloud->Branches().LoadBranches());
    struct Case {
        const char* agency;
        QStringList names;
    };
    // From C the walk goes C, A, B because A's padre is C and B's is A; D lists only itself.
    const Case cases[] = {
        {"AAAA", {"Agency A", "Agency B", "Agency C"}},
        {"CCCC", {"Agency C", "Agency A", "Agency B"}},
        {"DDDD", {"Agency D"}},
    };
    for (const Case& c : cases) {
        std::vector<RemoteBranchInfo> list;
        ASSERT_TRUE(m_cloud->ListBranches(list, c.agency, false)) << c.agency;
        QStringList names;
        for (const auto& b : list)
            names << b.Cliente;
        EXPECT_EQ(names, c.names) << c.agency;
    }
}

TEST_F(CloudDirectoryTest, ApplicationRecordAndLoginProfiles) {
    RemoteApplicationInfo info;
    info.ContatoreUnivoco = 7;
    // With no APPLICATIONS row the call returns 0 and sets Version to "N.A." while fields it did
    // not read keep their values.
    EXPECT_EQ(m_cloud->ReadApplicationInfo(info), 0) << "no record yet";
    EXPECT_EQ(info.Version, "N.A.");
    EXPECT_EQ(info.ContatoreUnivoco, 7) << "an absent switch keeps its value";
    Put("APPLICATIONS", "00001",
        {{"Version", "3.2"}, {"ContatoreUnivoco", 1}, {"urlSetup", "https://x/y?a=b&c"}});
    // Row 00001 is found and the call returns 1; the ?, = and & in the address come back as
    // written, and VersionDbMacchine, absent from the row, reads "N.A.".
    EXPECT_EQ(m_cloud->ReadApplicationInfo(info), 1);
    EXPECT_EQ(info.Version, "3.2");
    EXPECT_EQ(info.ContatoreUnivoco, 1);
    EXPECT_EQ(info.SetupAddress, "https://x/y?a=b&c");
    EXPECT_EQ(info.VersionDbMacchine, "N.A.");

    EXPECT_EQ(m_cloud->ReadLoginProfiles(), 0);
    Put("LOGIN", "1", {{"Profili", 0}});
    // No LOGIN row and a stored Profili of 0 both give 0.
    EXPECT_EQ(m_cloud->ReadLoginProfiles(), 0) << "0 or less gives 0";

    // SetBranch works without a connection, but the read returns -1 with "no Table" and resets
    // Version to "N.A." from the earlier "3.2".
    Joined<CCloudManager> off;
    off.SetBranch(m_branch);
    EXPECT_EQ(off.ReadApplicationInfo(info), -1);
    EXPECT_EQ(off.LastError(), "no Table");
    EXPECT_EQ(info.Version, "N.A.");
}

} // namespace
