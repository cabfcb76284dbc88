#include "CloudFixture.h"
#include "CloudWaitBounds.h"
#include "LoopbackProxy.h"
#include "LoopbackRelay.h"
#include "LoopbackSocket.h"

#include <QElapsedTimer>
#include <functional>

namespace {

// Status texts that name who holds a project, the cloud coming back after an
// outage, and the entity state a local file is matched against.
class CloudRecoveryTest : public CloudFixture {
protected:
    void Upload(const RemoteProjectInfo& p, const QByteArray& content = "project file") {
        ASSERT_TRUE(m_cloud->AddProject(p, Local("up.txp", content))) << m_cloud->LastError().toStdString();
    }
};

TEST_F(CloudRecoveryTest, RefusedLockNamesTheHolderAndAnUnreadableUnlockSaysSo) {
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 61);
    Upload(p);
    // Without a user nothing is locked; the event names who holds it (5).
    EXPECT_FALSE(m_cloud->LockProject(KeyOf(p), -1));
    EXPECT_EQ(m_cloud->LastFailure().code, CCloudManager::kErrNoUser);
    // A project that is not there cannot be read for its unlock.
    const QString missing = KeyOf(Project("AG01", 5, 2025, 62));
    EXPECT_FALSE(m_cloud->UnlockProject(missing, 5));
    EXPECT_EQ(m_cloud->LastFailure().code, 404);

    const QStringList messages = StatusMessages();
    ASSERT_EQ(messages.size(), 3) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0], "AddProject 61/2025 ok. UserID=00005");
    EXPECT_EQ(messages[1], "Lock of project 61/2025 failed. Locking USERID 5 Current user: -1");
    EXPECT_TRUE(messages[2].startsWith("Unlock of project 62/2025 failed. USERID: 5 - Error [404]: "))
        << messages[2].toStdString();
}

TEST_F(CloudRecoveryTest, AfterAnOutageTheNextActionTriesTheServiceAgain) {
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 63);
    Upload(p);
    ASSERT_TRUE(m_cloud->UnlockProject(KeyOf(p), 5));
    // An upload found the host gone: the window switched the cloud off.
    m_cloud->SetCloudUnavailable();
    ASSERT_FALSE(m_cloud->IsCloudAvailable());
    // The service answers again: the next action lists the tables and goes on.
    EXPECT_TRUE(m_cloud->LockProject(KeyOf(p), 5)) << m_cloud->LastError().toStdString();
    EXPECT_TRUE(m_cloud->IsCloudAvailable());
    m_cloud->SetCloudUnavailable();
    EXPECT_TRUE(m_cloud->TryCloudAgain());
    EXPECT_TRUE(m_cloud->AddProject(p, Local("second.txp", "second save")));
}

TEST_F(CloudRecoveryTest, AServiceThatWasAwayAtTheStartIsUsedOnceItAnswers) {
    LoopbackRelay table(Emulator::Get().tablePort), blob(Emulator::Get().blobPort);
    CloudConnectSettings s = Settings();
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/%2").arg(table.Port()).arg(Emulator::kAccount);
    s.blobEndpoint = QStringLiteral("http://127.0.0.1:%1/%2").arg(blob.Port()).arg(Emulator::kAccount);
    Joined<CCloudManager> cloud;
    // Away at the start: the connection is refused and the cloud is off.
    EXPECT_FALSE(cloud.Connect(false, s));
    ASSERT_TRUE(cloud.SetBranch(m_branch));
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 67);
    EXPECT_FALSE(cloud.AddProject(p, Local("start.txp", "first")));
    EXPECT_EQ(cloud.LastError(), "no Table");

    // Back: the next upload lists the tables, then writes entity and file.
    ASSERT_TRUE(table.Up() && blob.Up());
    ASSERT_TRUE(cloud.AddProject(p, Local("start.txp", "first"))) << cloud.LastError().toStdString();
    RemoteProjectInfo e;
    ASSERT_TRUE(ReadEntity(KeyOf(p), e));
    const QString target = Local("back.txp", "");
    ASSERT_TRUE(m_cloud->DownloadProjectFile(target, e.BlobName, m_cloud->Container()));
    EXPECT_EQ(Read(target), "first");

    // Away again during a save: the upload fails as unreachable, the window
    // switches the cloud off, and the save after the return goes through.
    blob.Down();
    table.Down();
    EXPECT_FALSE(cloud.AddProject(p, Local("start.txp", "second")));
    EXPECT_TRUE(cloud.LastFailureIsUnreachable()) << cloud.LastError().toStdString();
    cloud.SetCloudUnavailable();
    ASSERT_TRUE(table.Up() && blob.Up());
    EXPECT_TRUE(cloud.AddProject(p, Local("start.txp", "second"))) << cloud.LastError().toStdString();
    EXPECT_TRUE(cloud.UnlockProject(KeyOf(p), 5));
}

TEST_F(CloudRecoveryTest, AServiceThatStillRefusesLeavesTheCloudOff) {
    // A port on loopback that nobody listens on refuses at once.
    CloudConnectSettings s = Settings(2);
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:9/%1").arg(Emulator::kAccount);
    s.blobEndpoint = s.tableEndpoint;
    Joined<CCloudManager> down;
    EXPECT_FALSE(down.Connect(false, s));
    EXPECT_TRUE(down.SetBranch(m_branch));
    EXPECT_FALSE(down.TryCloudAgain());
    EXPECT_FALSE(down.LockProject(KeyOf(Project("AG01", 5, 2025, 64)), 5));
    EXPECT_EQ(down.LastError(), "no Table");
    EXPECT_FALSE(down.IsCloudAvailable());
    // Without an account the cloud is never tried.
    Joined<CCloudManager> none;
    EXPECT_FALSE(none.Connect(true, Settings()));
    EXPECT_FALSE(none.TryCloudAgain());
}

TEST_F(CloudRecoveryTest, ProjectStateIsTheEntitysETagAndBlob) {
    const RemoteProjectInfo p = Project("AG01", 5, 2025, 65);
    Upload(p);
    RemoteProjectState state;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(p), state)) << m_cloud->LastError().toStdString();
    RemoteProjectInfo e;
    ASSERT_TRUE(ReadEntity(KeyOf(p), e));
    EXPECT_EQ(state.blobName, e.BlobName);
    EXPECT_EQ(state.lastUser, 5);
    EXPECT_EQ(state.savedAt.m_status, COleDateTime::valid);
    EXPECT_GT(state.savedAt.m_dt, 40000.0) << "a date of this century";
    EXPECT_FALSE(state.etag.isEmpty());
    // Any write to the entity, a lock release too, gives it a new ETag; the
    // revision (its file) stays.
    ASSERT_TRUE(m_cloud->UnlockProject(KeyOf(p), 5));
    RemoteProjectState after;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(p), after));
    EXPECT_NE(after.etag, state.etag);
    EXPECT_EQ(after.blobName, state.blobName);
    EXPECT_FALSE(m_cloud->ReadProjectState(KeyOf(Project("AG01", 5, 2025, 66)), state));
    EXPECT_TRUE(state.etag.isEmpty());
}

// An upload made from the revision a local file last matched replaces only
// that revision: one another user uploaded since is refused, naming that
// user; the uploader's own earlier revision and a first upload go through.
TEST_F(CloudRecoveryTest, AnUploadReplacesOnlyTheRevisionItStartedFrom) {
    RemoteProjectInfo a = Project("AG01", 5, 2025, 68, "A's");
    ASSERT_TRUE(m_cloud->AddProject(a, Local("a.txp", "A 1"), QString()))
        << m_cloud->LastError().toStdString();
    RemoteProjectState first;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(a), first));
    ASSERT_TRUE(m_cloud->UnlockProject(KeyOf(a), 5));
    // B takes the project, saves a revision of its own and frees it.
    RemoteProjectInfo b = a;
    b.LockHolder = b.LastUser = 6;
    b.Customer = "B's";
    ASSERT_TRUE(m_cloud->LockProject(KeyOf(a), 6));
    ASSERT_TRUE(m_cloud->AddProject(b, Local("b.txp", "B 1"), first.blobName));
    ASSERT_TRUE(m_cloud->UnlockProject(KeyOf(a), 6));
    RemoteProjectState byB;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(a), byB));

    // A's upload from the first revision would lose B's: refused.
    EXPECT_FALSE(m_cloud->AddProject(a, Local("a.txp", "A 2"), first.blobName));
    EXPECT_EQ(m_cloud->LastFailure().code, CCloudManager::kErrNewerInCloud);
    EXPECT_EQ(m_cloud->LastFailure().holder, 6);
    RemoteProjectState now;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(a), now));
    EXPECT_EQ(now.blobName, byB.blobName);
    EXPECT_EQ(Blobs(), std::vector<QString>({byB.blobName}));
    // From B's revision it goes through; so does A's next save from its own.
    ASSERT_TRUE(m_cloud->AddProject(a, Local("a.txp", "A 2"), byB.blobName))
        << m_cloud->LastError().toStdString();
    RemoteProjectState byA;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(a), byA));
    ASSERT_TRUE(m_cloud->AddProject(a, Local("a.txp", "A 3"), byA.blobName))
        << m_cloud->LastError().toStdString();
    // Without a revision to start from the upload is unconditional.
    ASSERT_TRUE(m_cloud->UnlockProject(KeyOf(a), 5));
    ASSERT_TRUE(m_cloud->AddProject(b, Local("b.txp", "B 2"))) << m_cloud->LastError().toStdString();
}

// One user on two computers: each computer's file matched the first
// revision; the second computer's save is in the cloud when the first one
// saves. The first one's upload is refused like another user's would be
// (the revision decides, not who uploaded it), and the second's stays.
TEST_F(CloudRecoveryTest, TheSameUserOnTwoComputersNeverReplacesARevisionUnseen) {
    const RemoteProjectInfo a = Project("AG01", 5, 2025, 69, "A's");
    ASSERT_TRUE(m_cloud->AddProject(a, Local("one.txp", "A"), QString()))
        << m_cloud->LastError().toStdString();
    RemoteProjectState first;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(a), first));
    auto secondComputer = NewManager();
    ASSERT_TRUE(secondComputer->AddProject(a, Local("two.txp", "B"), first.blobName))
        << secondComputer->LastError().toStdString();
    RemoteProjectState byTwo;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(a), byTwo));

    EXPECT_FALSE(m_cloud->AddProject(a, Local("one.txp", "C"), first.blobName));
    EXPECT_EQ(m_cloud->LastFailure().code, CCloudManager::kErrNewerInCloud);
    EXPECT_EQ(m_cloud->LastFailure().holder, 5) << "the newer revision's uploader is named";
    RemoteProjectState now;
    ASSERT_TRUE(m_cloud->ReadProjectState(KeyOf(a), now));
    EXPECT_EQ(now.blobName, byTwo.blobName);
    EXPECT_EQ(Blobs(), std::vector<QString>({byTwo.blobName}));
    const QString back = m_dir.filePath(QStringLiteral("back.txp"));
    ASSERT_TRUE(m_cloud->DownloadProjectFile(back, now.blobName, m_cloud->Container()));
    EXPECT_EQ(Read(back), "B");
}

} // namespace

namespace {

// A search or a branch query made while the cloud is off lists the tables to
// find it back; a listing that fails leaves it off, whatever an earlier
// listing found.
TEST_F(CloudRecoveryTest, AFailedListingLeavesTheCloudOff) {
    LoopbackRelay table(Emulator::Get().tablePort), blob(Emulator::Get().blobPort);
    ASSERT_TRUE(table.Up() && blob.Up());
    CloudConnectSettings s = Settings(2);
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/%2").arg(table.Port()).arg(Emulator::kAccount);
    s.blobEndpoint = QStringLiteral("http://127.0.0.1:%1/%2").arg(blob.Port()).arg(Emulator::kAccount);
    Joined<CCloudManager> cloud;
    ASSERT_TRUE(cloud.Connect(false, s)) << cloud.LastError().toStdString();
    ASSERT_TRUE(cloud.SetBranch(m_branch));
    table.Down();
    blob.Down();
    struct Case {
        const char* what;
        std::function<int()> call;
    } cases[] = {
        {"search", [&] { return cloud.SearchProjects("-1", -1, -1, false, 0, {}, {}); }},
        {"branch query", [&] { return cloud.QueryBranches(); }},
    };
    for (const Case& c : cases) {
        cloud.SetCloudUnavailable();
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(cloud.LastError(), "no Table") << c.what;
        EXPECT_FALSE(cloud.IsCloudAvailable()) << c.what << ": the listing failed";
    }
    // Back again: the next search's listing finds it.
    ASSERT_TRUE(table.Up() && blob.Up());
    EXPECT_EQ(cloud.SearchProjects("-1", -1, -1, false, 0, {}, {}), -1);
    EXPECT_TRUE(cloud.IsCloudAvailable());
    EXPECT_GE(cloud.SearchProjects("-1", -1, -1, false, 0, {}, {}), 0);
}

} // namespace

namespace {

// A service that takes the connection and never answers holds a cloud call
// only for the manager's short limit, not for the account's whole time-out:
// the start-up's connection, and a save once the cloud is on.
TEST_F(CloudRecoveryTest, ASilentServiceHoldsACallOnlyForTheShortLimit) {
    int silentPort = 0;
    const int silent = ListenOnLoopback(silentPort, 16);
    ASSERT_NE(silentPort, 0);
    // Well under the request limit the account allows.
    const qint64 bound = CloudWaitBounds::AfterSilentLimits(1);
    CloudConnectSettings s = Settings(CloudTimings::kRequestLimitSeconds);
    ASSERT_LT(bound, CloudTimings::kRequestLimitMs);
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/%2").arg(silentPort).arg(Emulator::kAccount);
    Joined<CCloudManager> cloud;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(cloud.Connect(false, s));
    EXPECT_LT(timer.elapsed(), bound) << "start-up";
    EXPECT_TRUE(cloud.LastFailureIsUnreachable()) << cloud.LastError().toStdString();

    // On at the start, silent at a save: the tables' port is taken over by
    // a listener that never answers.
    LoopbackRelay table(Emulator::Get().tablePort);
    ASSERT_TRUE(table.Up());
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/%2").arg(table.Port()).arg(Emulator::kAccount);
    Joined<CCloudManager> save;
    ASSERT_TRUE(save.Connect(false, s)) << save.LastError().toStdString();
    ASSERT_TRUE(save.SetBranch(m_branch));
    table.Down();
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(taken, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr = LoopbackAddress(table.Port());
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(taken, 16), 0);
    timer.restart();
    EXPECT_FALSE(save.AddProject(Project("AG01", 5, 2025, 69), Local("silent.txp", "x")));
    EXPECT_LT(timer.elapsed(), bound) << "save";
    EXPECT_TRUE(save.LastFailureIsUnreachable()) << save.LastError().toStdString();
    ::close(taken);
    ::close(silent);
}

// An upload whose reply never comes: the file went out at once, then
// nothing. The short limit counts from the last byte that moved, so the save
// is given up after it; an average speed over the last seconds still counted
// the file's bytes and held the save about twice as long.
TEST_F(CloudRecoveryTest, AnUploadWhoseReplyNeverComesIsGivenUpAtTheShortLimit) {
    LoopbackProxy blob(Emulator::Get().blobPort);
    CloudConnectSettings s = Settings(CloudTimings::kRequestLimitSeconds);
    s.blobEndpoint = QString::fromStdString(blob.Endpoint(Emulator::kAccount));
    const auto cloud = NewManager(s);
    blob.LoseNext("PUT", LoopbackProxy::Loss::HeldReply);
    // One short limit, below the time the average took (the limit again,
    // once the file's bytes left it).
    const qint64 bound = CloudWaitBounds::AfterSilentLimits(1);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(cloud->AddProject(Project("AG01", 5, 2025, 70), Local("held.txp", QByteArray(200000, 'x'))));
    EXPECT_LT(timer.elapsed(), bound);
    EXPECT_EQ(blob.Lost(), 1);
    EXPECT_EQ(cloud->LastFailure().code, HttpTransport::kErrTimedOut) << cloud->LastError().toStdString();
}

} // namespace
