/*
 * Integration tests of the cloud manager's sharing, run against the emulator: search filters and
 * awkward search texts, finding a key by year and number, what an upload reports, a lock race, the
 * rules for lock holders, uploads refused or cut off at each step, lock writes whose reply is
 * lost, replacing a download target and the status log. Most tests upload through the fixture's
 * manager m_cloud and then check the stored entities and blobs directly with ReadEntity, Blobs and
 * DownloadProjectFile instead of trusting the call under test. Fault cases send a second manager's
 * table or blob requests through a LoopbackProxy that is armed to refuse or lose one kind of
 * request, and call JoinStatusThreads before checking.
 */
#include "CloudFixture.h"
#include "LoopbackProxy.h"

#include "cloud/StatusLog.h"

#include <QFileInfo>
#include <atomic>
#include <thread>

namespace {

// Helpers that make the tests read as user actions; each one works on the fixture's own manager.
class CloudSharingTest : public CloudFixture {
protected:
    // Writes content to a local file and uploads it as a project. A failed upload stops the test
    // and prints the manager's error.
    void Upload(const RemoteProjectInfo& p, const QByteArray& content = "project file") {
        ASSERT_TRUE(m_cloud->AddProject(p, Local("up.txp", content))) << m_cloud->LastError().toStdString();
    }
    // Reads the entity again for its current lock holder, so a test sees what the service stores
    // and not what a call reported.
    int32_t HolderOf(const QString& key) {
        RemoteProjectInfo e;
        EXPECT_TRUE(ReadEntity(key, e));
        return e.LockHolder;
    }
    // Fixes the fourth argument of SearchProjects to false, so every search in this file runs with
    // that one setting.
    int Search(const QString& agency, int user, int year, int number, const QString& ref,
               const QString& cust) {
        return m_cloud->SearchProjects(agency, user, year, false, number, ref, cust);
    }
};

// The five projects differ by agency, user, year and number, and their texts include &, =, ?,
// quotes and accented letters. Every search must find exactly the expected numbers, and the count
// it returns must match the list it fills.
TEST_F(CloudSharingTest, SearchFindsByEveryFilterAndTakesAnyText) {
    Upload(Project("AG01", 5, 2024, 11, "Smith & Sons", "Hall = 2?"));
    Upload(Project("AG01", 5, 2025, 12, "O'Brien", "Line 'B'"));
    Upload(Project("AG01", 7, 2025, 13, QString::fromUtf8("Café Müller"), QString::fromUtf8("Kühlhaus")));
    Upload(Project("AG02", 9, 2025, 14, "Plain", "PLAIN"));
    Upload(Project("AG02", 9, 2024, 15, "Smith", "Other"));

    struct Case {
        const char* name;
        QString agency;
        int user, year, number;
        QString reference, customer;
        std::vector<int> numbers;
    };
    // The rows show the rules. An agency of "-1" or "" matches every agency, a user or year of -1
    // matches any, and number 0 sets no number filter. "Smith" finds both "Smith & Sons" and
    // "Smith", so a customer text is matched as a prefix. The text with a quote and a filter
    // keyword finds nothing, so it is searched as plain text.
    const Case cases[] = {
        {"everything", "-1", -1, -1, 0, {}, {}, {11, 12, 13, 14, 15}},
        {"empty agency is every agency", "", -1, -1, 0, {}, {}, {11, 12, 13, 14, 15}},
        {"agency", "AG01", -1, -1, 0, {}, {}, {11, 12, 13}},
        {"agency and user", "AG01", 5, -1, 0, {}, {}, {11, 12}},
        {"year with any user", "AG01", -1, 2025, 0, {}, {}, {12, 13}},
        {"year with any agency", "-1", -1, 2024, 0, {}, {}, {11, 15}},
        {"number with any agency", "", -1, -1, 14, {}, {}, {14}},
        {"number with any user", "AG01", -1, -1, 13, {}, {}, {13}},
        {"customer with ampersand", "-1", -1, -1, 0, {}, "Smith & Sons", {11}},
        {"customer with quote", "-1", -1, -1, 0, {}, "O'Brien", {12}},
        {"accented customer", "AG01", -1, -1, 0, {}, QString::fromUtf8("Café Müller"), {13}},
        {"customer prefix", "-1", -1, -1, 0, {}, "Smith", {11, 15}},
        {"reference with = and ?", "-1", -1, -1, 0, "Hall = 2?", {}, {11}},
        {"reference with quotes", "-1", -1, -1, 0, "Line 'B'", {}, {12}},
        {"reference stored in capitals", "-1", -1, -1, 0, "Plain", {}, {14}},
        {"a quote cannot add a clause", "-1", -1, -1, 0, {}, "x' or PartitionKey ne '", {}},
        {"text and year together", "", -1, 2024, 0, {}, "Smith", {11, 15}},
    };
    // Numbers are sorted before comparing, so the tests do not depend on the order in which the
    // service returns rows.
    for (const Case& c : cases) {
        const int n = Search(c.agency, c.user, c.year, c.number, c.reference, c.customer);
        ASSERT_GE(n, 0) << c.name << ": " << m_cloud->LastError().toStdString();
        std::vector<int> numbers;
        for (const RemoteProjectInfo& p : m_cloud->ProjectList())
            numbers.push_back(p.ProjectNumber);
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, c.numbers) << c.name;
        EXPECT_EQ(n, static_cast<int>(numbers.size())) << c.name;
    }
    // The texts come back as they were written.
    ASSERT_EQ(Search("AG01", 5, 2024, 11, {}, {}), 1);
    // Upload leaves the uploader as lock holder, which is why LockHolder is 5 here.
    const RemoteProjectInfo& p = m_cloud->ProjectList()[0];
    EXPECT_EQ(p.Customer, "Smith & Sons");
    EXPECT_EQ(p.Reference, "Hall = 2?");
    EXPECT_EQ(p.LockHolder, 5);
    EXPECT_EQ(p.UserId, 5);
    EXPECT_EQ(p.AgencyCode, "AG01");
}

// Percent signs in a search text are searched as typed: "%20" is not a blank.
// A project is found by its year and number whoever owns it; another
// year's project of that number is not it.
TEST_F(CloudSharingTest, AProjectIsFoundByItsYearAndNumber) {
    // The same numbers are never reused across years, except that 103 exists only in 2025.
    // Searching 2026/103 must find nothing and not fall back to the 2025 row.
    Upload(Project("AG01", 5, 2026, 101));
    Upload(Project("AG02", 9, 2026, 102));
    Upload(Project("AG01", 7, 2025, 103));
    struct Case {
        int year, number;
        QString key;
    } cases[] = {
        {2026, 101, RemoteProjectKey("AG01", 5, 2026, 101, 1)},
        {2026, 102, RemoteProjectKey("AG02", 9, 2026, 102, 1)},
        {2026, 103, QString()},
        {2025, 103, RemoteProjectKey("AG01", 7, 2025, 103, 1)},
    };
    for (const Case& c : cases) {
        // The key is preset to a dummy value, so each case proves FindProjectKey overwrites it. A
        // miss still returns true and leaves an empty key.
        QString key = QStringLiteral("stale");
        EXPECT_TRUE(m_cloud->FindProjectKey(c.year, c.number, key)) << m_cloud->LastError().toStdString();
        EXPECT_EQ(key.toStdString(), c.key.toStdString()) << c.year << "-" << c.number;
    }
}

// An upload tells what it wrote, new project or revision: the blob the
// entity names and the entity's version after the write, as a read finds.
TEST_F(CloudSharingTest, AnUploadTellsTheRevisionItWrote) {
    // The first pass writes a new project and the second writes a revision of it. After each pass,
    // LastUpload must name the same blob and etag that a fresh read of the entity returns.
    const RemoteProjectInfo p = Project("AG01", 5, 2026, 120);
    const QString key = RemoteProjectKey("AG01", 5, 2026, 120, 1);
    for (const char* content : {"first", "second"}) {
        Upload(p, content);
        RemoteProjectState read;
        ASSERT_TRUE(m_cloud->ReadProjectState(key, read));
        EXPECT_EQ(m_cloud->LastUpload().blobName.toStdString(), read.blobName.toStdString()) << content;
        EXPECT_EQ(m_cloud->LastUpload().etag.toStdString(), read.etag.toStdString()) << content;
        EXPECT_EQ(m_cloud->LastUpload().lastUser, 5);
    }
}

// Project 16 holds "%20" where project 17 holds a blank. Each search must find only its own row,
// so a percent sign is never decoded.
TEST_F(CloudSharingTest, ASearchTextWithPercentSignsIsFoundAsTyped) {
    Upload(Project("AG01", 5, 2025, 16, "Sale 50%20off", "100% fan"));
    Upload(Project("AG01", 5, 2025, 17, "Sale 50 off", "100 fan"));
    struct Case {
        QString reference, customer;
        std::vector<int> numbers;
    } cases[] = {
        {{}, "Sale 50%20off", {16}},
        {{}, "Sale 50 off", {17}},
        {"100% fan", {}, {16}},
    };
    for (const Case& c : cases) {
        ASSERT_GE(Search("AG01", 5, 2025, 0, c.reference, c.customer), 0)
            << m_cloud->LastError().toStdString();
        std::vector<int> numbers;
        for (const RemoteProjectInfo& p : m_cloud->ProjectList())
            numbers.push_back(p.ProjectNumber);
        EXPECT_EQ(numbers, c.numbers) << c.customer.toStdString() << c.reference.toStdString();
    }
}

// Each round starts both threads on a spinning atomic flag, so the two LockProject calls overlap
// as closely as the scheduler allows. Eight rounds give the race several chances to let both win.
TEST_F(CloudSharingTest, TwoClientsRacingForOneLockExactlyOneWins) {
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 21, "Race");
    Upload(p);
    const QString key = KeyOf(p);
    // Upload leaves user 5 holding the lock, so it is released first; otherwise both racers would
    // lose to user 5.
    ASSERT_TRUE(m_cloud->UnlockProject(key, 5));
    auto a = NewManager();
    auto b = NewManager();
    for (int round = 0; round < 8; ++round) {
        std::atomic<bool> go{false};
        bool okA = false, okB = false;
        std::thread ta([&] {
            while (!go) {
            }
            okA = a->LockProject(key, 31);
        });
        std::thread tb([&] {
            while (!go) {
            }
            okB = b->LockProject(key, 32);
        });
        go = true;
        ta.join();
        tb.join();
        // Exactly one call succeeds. The loser is told that the project is locked by another user
        // and is given the winner's id.
        ASSERT_NE(okA, okB) << "round " << round << ": exactly one lock";
        const int32_t winner = okA ? 31 : 32;
        const auto& loser = okA ? *b : *a;
        EXPECT_EQ(loser.LastFailure().code, CCloudManager::kErrLockedByOther);
        EXPECT_EQ(loser.LastFailure().holder, winner);
        EXPECT_EQ(HolderOf(key), winner);
        // The winner releases its lock, so the next round starts with the project free again.
        ASSERT_TRUE((okA ? *a : *b).UnlockProject(key, winner));
    }
}

TEST_F(CloudSharingTest, AWriteAfterSomeoneElsesFailsOnTheETag) {
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 22);
    Upload(p);
    // Two raw table clients read the same entity and so hold the same etag. The second one merges
    // first; the first one's conditional merge must then be refused with HTTP 412.
    MyTable first, second;
    Emulator::Attach(first, true);
    Emulator::Attach(second, true);
    first.SetTableName("REMOTEOFFERCTA");
    second.SetTableName("REMOTEOFFERCTA");
    ASSERT_EQ(first.GetEntity(m_cloud->BranchId(), KeyOf(p)), 0);
    ASSERT_EQ(second.GetEntity(m_cloud->BranchId(), KeyOf(p)), 0);
    second.SetInt("shared", 40);
    ASSERT_EQ(second.MergeEntityIfUnchanged(), 0);
    first.SetInt("shared", 41);
    EXPECT_EQ(first.MergeEntityIfUnchanged(), 412);
    // The "shared" field written here is what ReadEntity reports as the lock holder, so the holder
    // that survives is the second client's 40.
    EXPECT_EQ(HolderOf(KeyOf(p)), 40);
}

TEST_F(CloudSharingTest, HoldersAreUsersAboveZero) {
    RemoteProjectInfo p = Project("AG01", 5, 2025, 23);
    Upload(p);
    const QString key = KeyOf(p);
    // The lock is freed first, and then 0 is written straight into the holder field, bypassing the
    // manager.
    ASSERT_TRUE(m_cloud->UnlockProject(key, 5));
    // A stored 0 means free, for the lock and for check-and-set alike.
    {
        MyTable t;
        Emulator::Attach(t, true);
        t.SetTableName("REMOTEOFFERCTA");
        ASSERT_EQ(t.GetEntity(m_cloud->BranchId(), key), 0);
        t.SetInt("shared", 0);
        ASSERT_EQ(t.UpdateEntity(), 0);
    }
    int32_t holder = 99;
    // Check-and-set treats the stored 0 as free, takes the lock for user 8 and reports 8 through
    // holder.
    EXPECT_TRUE(m_cloud->CheckAndSetProjectLock(key, 8, holder));
    EXPECT_EQ(holder, 8);
    EXPECT_EQ(HolderOf(key), 8);
    // Check-and-set by another user reports the holder and takes nothing.
    EXPECT_TRUE(m_cloud->CheckAndSetProjectLock(key, 9, holder));
    EXPECT_EQ(holder, 8);
    EXPECT_EQ(HolderOf(key), 8);
    // Locking again as the holder succeeds; as another user it fails.
    EXPECT_TRUE(m_cloud->LockProject(key, 8));
    EXPECT_FALSE(m_cloud->LockProject(key, 9));
    EXPECT_EQ(m_cloud->LastFailure().code, CCloudManager::kErrLockedByOther);
    EXPECT_EQ(m_cloud->LastFailure().holder, 8);
    // Only the holder releases.
    EXPECT_FALSE(m_cloud->UnlockProject(key, 9));
    EXPECT_EQ(m_cloud->LastFailure().holder, 8);
    EXPECT_EQ(HolderOf(key), 8);
    EXPECT_TRUE(m_cloud->UnlockProject(key, 8));
    // A released project reads back with holder -1, not 0.
    EXPECT_EQ(HolderOf(key), -1);
    EXPECT_TRUE(m_cloud->UnlockProject(key, 8)) << "a free project needs nothing";
    // Without a configured user nothing is locked or released.
    EXPECT_FALSE(m_cloud->LockProject(key, -1));
    EXPECT_EQ(m_cloud->LastFailure().code, CCloudManager::kErrNoUser);
    // With user -1, check-and-set still returns true, reports -1 and writes nothing, while
    // LockProject fails with kErrNoUser.
    EXPECT_TRUE(m_cloud->CheckAndSetProjectLock(key, -1, holder));
    EXPECT_EQ(holder, -1);
    EXPECT_EQ(HolderOf(key), -1);
    // Keys that are empty are refused by their text.
    EXPECT_FALSE(m_cloud->LockProject(QString(), 8));
    EXPECT_EQ(m_cloud->LastError(), "Invalid key");
}

TEST_F(CloudSharingTest, StartUpReleasesTheUsersOwnLocksOnly) {
    // User 5 holds the locks of projects 31 and 32 and user 6 holds the lock of project 33,
    // because each upload leaves its uploader as holder.
    Upload(Project("AG01", 5, 2025, 31));
    Upload(Project("AG01", 5, 2025, 32));
    Upload(Project("AG01", 6, 2025, 33));
    // The call releases both of user 5's locks and leaves user 6's lock untouched.
    EXPECT_TRUE(m_cloud->ReleaseUserLocks("AG0100005"));
    EXPECT_EQ(HolderOf(KeyOf(Project("AG01", 5, 2025, 31))), -1);
    EXPECT_EQ(HolderOf(KeyOf(Project("AG01", 5, 2025, 32))), -1);
    EXPECT_EQ(HolderOf(KeyOf(Project("AG01", 6, 2025, 33))), 6);
    // Without a user id nothing is touched.
    EXPECT_TRUE(m_cloud->ReleaseUserLocks("0000-0001"));
    EXPECT_EQ(HolderOf(KeyOf(Project("AG01", 6, 2025, 33))), 6);
    EXPECT_FALSE(m_cloud->ReleaseUserLocks(QString()));
    EXPECT_EQ(m_cloud->LastError(), "Invalid key");
}

// A step of an upload that the service refuses with an HTTP error: the
// entity read before it, the file's upload, or the entity's write.
struct UploadFault {
    // A label for the step, printed in failure messages.
    const char* step;
    bool table; // on the table service; otherwise on the blob service
    // The HTTP method the proxy is armed for.
    const char* method;
    // The part of the request path the proxy matches. The table steps tell an entity request, with
    // "(", from a write to the table itself; the blob step names no part.
    const char* pathPart;
};
// A new project is written with POST to the table, so that is its entity step.
constexpr UploadFault kNewProjectFaults[] = {
    {"read", true, "GET", "REMOTEOFFERCTA("},
    {"blob", false, "PUT", ""},
    {"entity", true, "POST", "REMOTEOFFERCTA"},
};
// An existing project is updated with MERGE on its entity, so that is its entity step.
constexpr UploadFault kExistingProjectFaults[] = {
    {"read", true, "GET", "REMOTEOFFERCTA("},
    {"blob", false, "PUT", ""},
    {"entity", true, "MERGE", "REMOTEOFFERCTA("},
};

// A cloud manager whose table and blob requests both pass a proxy.
struct ProxiedCloud {
    // Declared before cloud, so both proxies are built before the constructor points the manager's
    // endpoints at them.
    LoopbackProxy table{Emulator::Get().tablePort};
    LoopbackProxy blob{Emulator::Get().blobPort};
    Joined<CCloudManager> cloud;

    // The settings are taken by value so each endpoint can be changed without touching the
    // fixture's settings. Failures are EXPECTs because a constructor cannot stop the test with
    // ASSERT.
    ProxiedCloud(CloudConnectSettings s, int32_t branch) {
        s.tableEndpoint = QString::fromStdString(table.Endpoint(Emulator::kAccount));
        s.blobEndpoint = QString::fromStdString(blob.Endpoint(Emulator::kAccount));
        EXPECT_TRUE(cloud.Connect(false, s)) << cloud.LastError().toStdString();
        EXPECT_TRUE(cloud.SetBranch(branch));
    }
    // Arms the proxy of the fault's own service to refuse its next matching request with the given
    // HTTP status.
    void Refuse(const UploadFault& f, int status) {
        (f.table ? table : blob).FailNext(f.method, f.pathPart, status);
    }
    // Disarms both proxies, so later checks and uploads pass through unchanged.
    void Heal() {
        table.Disarm();
        blob.Disarm();
    }
};

// The same project is tried once for each fault, which works only because every failed attempt
// must leave neither an entity nor a blob behind.
TEST_F(CloudSharingTest, NewProjectWithAFaultAtEachStepLeavesNothing) {
    ProxiedCloud proxied(Settings(), m_branch);
    for (const UploadFault& f : kNewProjectFaults) {
        const RemoteProjectInfo p = Project("AG01", 5, 2025, 41, "Faulty");
        LoopbackProxy& proxy = f.table ? proxied.table : proxied.blob;
        // The proxy counts a refused request as lost. The count read before and after shows that
        // the failure came from the armed proxy and not from some other error.
        const int lostBefore = proxy.Lost();
        proxied.Refuse(f, 500);
        EXPECT_FALSE(proxied.cloud.AddProject(p, Local("new.txp", "content"))) << f.step;
        proxied.cloud.JoinStatusThreads();
        EXPECT_TRUE(proxied.cloud.LastError().startsWith("Error [500]"))
            << f.step << ": " << proxied.cloud.LastError().toStdString();
        EXPECT_EQ(proxy.Lost(), lostBefore + 1) << f.step << ": the refusal came from the proxy";
        // Heal comes before the checks, but ReadEntity and Blobs use the fixture's own manager and
        // not the proxies.
        proxied.Heal();
        RemoteProjectInfo e;
        EXPECT_FALSE(ReadEntity(KeyOf(p), e)) << f.step << ": no entity";
        EXPECT_TRUE(Blobs().empty()) << f.step << ": no blob";
    }
    // A file that cannot be read is a real failure of the same kind.
    EXPECT_FALSE(m_cloud->AddProject(Project("AG01", 5, 2025, 42), m_dir.filePath("missing.txp")));
    EXPECT_FALSE(m_cloud->LastError().isEmpty());
    EXPECT_TRUE(Blobs().empty());
}

// Version 1 is stored first. Each of the three steps is then refused with 503, and after each
// refusal the entity, its single blob and that blob's content must still be version 1.
TEST_F(CloudSharingTest, ExistingProjectWithAFaultAtEachStepKeepsTheLastGoodCopy) {
    RemoteProjectInfo p = Project("AG01", 5, 2025, 43, "First");
    Upload(p, "version 1");
    RemoteProjectInfo before;
    ASSERT_TRUE(ReadEntity(KeyOf(p), before));
    p.Customer = "Second";
    ProxiedCloud proxied(Settings(), m_branch);
    for (const UploadFault& f : kExistingProjectFaults) {
        proxied.Refuse(f, 503);
        EXPECT_FALSE(proxied.cloud.AddProject(p, Local("v2.txp", "version 2"))) << f.step;
        proxied.cloud.JoinStatusThreads();
        EXPECT_TRUE(proxied.cloud.LastError().startsWith("Error [503]"))
            << f.step << ": " << proxied.cloud.LastError().toStdString();
        proxied.Heal();
        RemoteProjectInfo e;
        ASSERT_TRUE(ReadEntity(KeyOf(p), e));
        EXPECT_EQ(e.Customer, "First") << f.step;
        EXPECT_EQ(e.BlobName, before.BlobName) << f.step;
        // After a failed upload there is exactly one blob: the old one. No half-written new file
        // is left.
        EXPECT_EQ(Blobs(), std::vector<QString>({before.BlobName})) << f.step;
        const QString back = m_dir.filePath("back.txp");
        ASSERT_TRUE(m_cloud->DownloadProjectFile(back, e.BlobName, m_cloud->Container()));
        EXPECT_EQ(Read(back), "version 1") << f.step;
    }
    // With the proxies healed, the same upload succeeds. The entity switches to the new blob and
    // the old one is deleted, so the container holds one blob again.
    ASSERT_TRUE(proxied.cloud.AddProject(p, Local("v2.txp", "version 2")))
        << proxied.cloud.LastError().toStdString();
    proxied.cloud.JoinStatusThreads();
    RemoteProjectInfo after;
    ASSERT_TRUE(ReadEntity(KeyOf(p), after));
    EXPECT_EQ(after.Customer, "Second");
    EXPECT_EQ(Blobs(), std::vector<QString>({after.BlobName})) << "the old file is removed";
    const QString back = m_dir.filePath("back2.txp");
    ASSERT_TRUE(m_cloud->DownloadProjectFile(back, after.BlobName, m_cloud->Container()));
    EXPECT_EQ(Read(back), "version 2");
}

// The entity write of an upload fails on the way: before the service got it
// (nothing was written), or after (written, but the reply was lost). Either
// way what the entity names afterwards is a file that is there and opens.
TEST_F(CloudSharingTest, AnEntityWriteWhoseReplyIsLostKeepsTheFileItNames) {
    using Loss = LoopbackProxy::Loss;
    // Each case is either a new project or a revision, with either the reply lost once or the
    // request lost twice. The expected outcome follows: a lost reply means the write landed, a
    // lost request means it never did.
    struct Case {
        const char* name;
        bool existing;
        Loss loss;
        int count; // a request lost on a kept connection is sent once more by the HTTP client
        bool written;
    };
    // Reply lost: AddProject must still report success, because the entity was written. Request
    // lost twice: it must report failure, and the old state must stay.
    const Case cases[] = {
        {"new project, reply lost", false, Loss::Reply, 1, true},
        {"existing project, reply lost", true, Loss::Reply, 1, true},
        {"new project, request lost", false, Loss::Request, 2, false},
        {"existing project, request lost", true, Loss::Request, 2, false},
    };
    int number = 60;
    for (const Case& c : cases) {
        const RemoteProjectInfo p = Project("AG01", 5, 2025, ++number, c.name);
        RemoteProjectInfo before;
        if (c.existing) {
            Upload(p, "version 1");
            ASSERT_TRUE(ReadEntity(KeyOf(p), before)) << c.name;
        }
        // The table requests of this manager pass the proxy; its files do not.
        LoopbackProxy proxy(Emulator::Get().tablePort);
        CloudConnectSettings s = Settings(5);
        s.tableEndpoint = QString::fromStdString(proxy.Endpoint(Emulator::kAccount));
        Joined<CCloudManager> cloud;
        ASSERT_TRUE(cloud.Connect(false, s)) << cloud.LastError().toStdString();
        ASSERT_TRUE(cloud.SetBranch(m_branch));
        // POST creates a new entity and MERGE updates an existing one, so the proxy is armed for
        // the method the entity write will use.
        proxy.LoseNext(c.existing ? "MERGE" : "POST", c.loss, c.count);

        const bool ok = cloud.AddProject(p, Local("v2.txp", "version 2"));
        cloud.JoinStatusThreads();
        EXPECT_GE(proxy.Lost(), 1) << c.name;
        EXPECT_EQ(ok, c.written) << c.name << ": " << cloud.LastError().toStdString();
        RemoteProjectInfo e;
        const bool hasEntity = ReadEntity(KeyOf(p), e);
        // An entity exists afterwards only if one existed before or the lost-reply write went
        // through. In that second case ReadEntity finds what the manager could not confirm.
        EXPECT_EQ(hasEntity, c.existing || c.written) << c.name;
        if (!hasEntity) {
            EXPECT_EQ(Blobs(), std::vector<QString>()) << c.name << ": the new file is removed";
            continue;
        }
        // Exactly the file the entity names is there, and it opens.
        EXPECT_EQ(Blobs(), std::vector<QString>({e.BlobName})) << c.name;
        const QString back = m_dir.filePath("back.txp");
        QFile::remove(back);
        ASSERT_TRUE(m_cloud->DownloadProjectFile(back, e.BlobName, m_cloud->Container()))
            << c.name << ": " << m_cloud->LastError().toStdString();
        EXPECT_EQ(Read(back), c.written ? "version 2" : "version 1") << c.name;
        if (!c.written) {
            // When nothing was written, the entity must still name the blob it named before, not
            // the uploaded one.
            EXPECT_EQ(e.BlobName, before.BlobName) << c.name;
        }
        // Clean slate for the next case: the container holds one project's files at a time.
        MyBlob blob;
        Emulator::Attach(blob, false);
        blob.SetContainer(m_cloud->Container());
        for (const QString& name : Blobs())
            blob.DeleteBlob(name);
    }
}

// A lock or release whose write reached the service but whose reply was lost
// (and the HTTP client's one resend on a fresh connection with it): the
// holder is read back, so the caller is told what the entity now says. A
// lock reported failed that was written would be held with no window open.
TEST_F(CloudSharingTest, AHolderWriteWhoseReplyIsLostIsReadBack) {
    // One case for each call that writes the lock holder. Each case either starts from a free
    // project or from one held by user 5.
    enum class Call { Lock, Unlock, CheckAndSet };
    struct Case {
        const char* name;
        Call call;
        bool heldBefore; // held by user 5 before the call, free otherwise
        int32_t holderAfter;
    };
    const Case cases[] = {
        {"lock", Call::Lock, false, 5},
        {"unlock", Call::Unlock, true, -1},
        {"check and set", Call::CheckAndSet, false, 5},
    };
    int number = 80;
    for (const Case& c : cases) {
        const RemoteProjectInfo p = Project("AG01", 5, 2025, ++number, c.name);
        Upload(p);
        // Upload leaves user 5 as holder, so the cases that start free release the lock first.
        if (!c.heldBefore) {
            ASSERT_TRUE(m_cloud->UnlockProject(KeyOf(p), 5)) << c.name;
        }
        LoopbackProxy proxy(Emulator::Get().tablePort);
        CloudConnectSettings s = Settings(5);
        s.tableEndpoint = QString::fromStdString(proxy.Endpoint(Emulator::kAccount));
        const auto cloud = NewManager(s);
        // Losing two MERGE replies covers both the original write and the HTTP client's one
        // resend, so the manager gets no reply at all.
        proxy.LoseNext("MERGE", LoopbackProxy::Loss::Reply, 2);

        int32_t holder = -1;
        const bool ok = c.call == Call::Lock     ? cloud->LockProject(KeyOf(p), 5)
                        : c.call == Call::Unlock ? cloud->UnlockProject(KeyOf(p), 5)
                                                 : cloud->CheckAndSetProjectLock(KeyOf(p), 5, holder);
        cloud->JoinStatusThreads();
        EXPECT_EQ(proxy.Lost(), 2) << c.name;
        // Even without a reply the call must report success, and the holder read back must be the
        // one the call meant to set: 5 after a lock or check-and-set, -1 after an unlock.
        EXPECT_TRUE(ok) << c.name << ": " << cloud->LastError().toStdString();
        EXPECT_EQ(HolderOf(KeyOf(p)), c.holderAfter) << c.name;
        if (c.call == Call::CheckAndSet) {
            EXPECT_EQ(holder, 5) << c.name;
            // LastCheckTookLock tells a take from a mere report of the holder. It must say the
            // lock was taken even though the reply was lost.
            EXPECT_TRUE(cloud->LastCheckTookLock()) << c.name;
        }
    }
}

TEST_F(CloudSharingTest, UploadRefusesAProjectLockedByAnotherUser) {
    RemoteProjectInfo p = Project("AG01", 5, 2025, 44, "Owner's");
    Upload(p, "owner");
    auto other = NewManager();
    // The second manager frees user 5's lock and takes it as user 6, so the owner's next upload
    // meets another user's lock.
    ASSERT_TRUE(other->UnlockProject(KeyOf(p), 5));
    ASSERT_TRUE(other->LockProject(KeyOf(p), 6));
    p.Customer = "Overwritten";
    EXPECT_FALSE(m_cloud->AddProject(p, Local("mine.txp", "mine")));
    EXPECT_EQ(m_cloud->LastFailure().code, CCloudManager::kErrLockedByOther);
    EXPECT_EQ(m_cloud->LastFailure().holder, 6);
    // The refusal gives the code, the holder and a readable message. The entity and its single
    // blob stay as the owner left them.
    EXPECT_TRUE(m_cloud->LastError().contains("locked by user 6")) << m_cloud->LastError().toStdString();
    RemoteProjectInfo e;
    ASSERT_TRUE(ReadEntity(KeyOf(p), e));
    EXPECT_EQ(e.Customer, "Owner's");
    EXPECT_EQ(Blobs().size(), 1u);
    // The holder (user 6) saves the owner's project under the owner's key.
    RemoteProjectInfo byHolder = p;
    byHolder.LockHolder = byHolder.LastUser = 6;
    byHolder.Customer = "Edited by 6";
    ASSERT_TRUE(other->AddProject(byHolder, Local("six.txp", "six"))) << other->LastError().toStdString();
    ASSERT_TRUE(ReadEntity(KeyOf(p), e));
    EXPECT_EQ(e.Customer, "Edited by 6");
    EXPECT_EQ(e.UserId, 5) << "the owner stays";
    EXPECT_EQ(e.LockHolder, 6);
    EXPECT_EQ(e.LastUser, 6);
}

TEST_F(CloudSharingTest, DownloadReplacesTheTargetOnlyOnSuccess) {
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 45);
    Upload(p, "remote copy");
    RemoteProjectInfo e;
    ASSERT_TRUE(ReadEntity(KeyOf(p), e));
    const QString target = Local("remote-45-2025.txp", "local copy");
    // A download of a blob that does not exist fails with the service's BlobNotFound code and HTTP
    // 404, and the local file keeps its old content.
    EXPECT_FALSE(m_cloud->DownloadProjectFile(target, "no-such-blob", m_cloud->Container()));
    EXPECT_EQ(m_cloud->LastFailure().serviceCode, "BlobNotFound");
    EXPECT_EQ(m_cloud->LastFailure().code, 404);
    EXPECT_EQ(Read(target), "local copy");
    // The directory's file list is taken before the successful download. Comparing it afterwards
    // proves no extra file was left beside the target.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    ASSERT_TRUE(m_cloud->DownloadProjectFile(target, e.BlobName, m_cloud->Container()));
    EXPECT_EQ(Read(target), "remote copy");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), before) << "no temporary file is left";
}

TEST_F(CloudSharingTest, LockAndUploadWriteTheirStatusEvents) {
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 46, "Logged");
    Upload(p);
    ASSERT_TRUE(m_cloud->UnlockProject(KeyOf(p), 5));
    ASSERT_TRUE(m_cloud->LockProject(KeyOf(p), 7));
    // The upload, the unlock and the lock each write one event. The expected list puts the lock,
    // written last, before the unlock, so it is not in call order. The messages are compared word
    // for word.
    const QStringList messages = StatusMessages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages, QStringList({"AddProject 46/2025 ok. UserID=00005",
                                     "Lock of project 46/2025 succeded. USERID 7",
                                     "Unlock of project 46/2025 succeeded. UserID:5"}));
}

// Two events of one project in one millisecond (a release, then the lock
// another user takes at once) are two rows: neither is written over.
TEST_F(CloudSharingTest, TwoStatusEventsOfOneMillisecondAreBothKept) {
    // The status log is written directly with the emulator's account and the fixture's branch,
    // without a cloud manager.
    StatusLogAccount account;
    account.account = QLatin1String(Emulator::kAccount);
    account.key = QLatin1String(Emulator::kKey);
    account.tableEndpoint = Emulator::Get().TableEndpoint();
    account.branchId = m_cloud->BranchId();
    account.timeoutSeconds = 10;
    account.available = true;
    RemoteStatusInfo release;
    release.eventCode = QStringLiteral("010001");
    release.projectNumber = 47;
    release.year = 2025;
    release.message = QStringLiteral("Unlock of project 47/2025 succeeded. UserID:5");
    RemoteStatusInfo lock = release;
    lock.message = QStringLiteral("Lock of project 47/2025 succeded. USERID 7");
    // Both writes use the same timestamp, so both events fall in the same millisecond. Both rows
    // must still be found, with the lock listed before the release.
    const StatusTime at = StatusTime::Now();
    ASSERT_TRUE(WriteStatusLog(account, release, at));
    ASSERT_TRUE(WriteStatusLog(account, lock, at));
    EXPECT_EQ(StatusMessages().filter(QStringLiteral("47/2025")), QStringList({lock.message, release.message}));
}

} // namespace
