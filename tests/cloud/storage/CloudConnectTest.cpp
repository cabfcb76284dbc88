#include "CloudFixture.h"
#include "LoopbackProxy.h"
#include "ScriptedHttpServer.h"

#include <QTcpServer>

namespace {

// Connect with the cloud available and unavailable: every way it fails
// leaves the flag clear, a readable text where the service was asked, and
// the code that callers decide on.
class CloudConnectTest : public CloudFixture {};

TEST_F(CloudConnectTest, ConnectsWithTheDecryptedAccountFile) {
    Joined<CCloudManager> cloud;
    EXPECT_TRUE(cloud.Connect(false, Settings()));
    EXPECT_TRUE(cloud.IsCloudAvailable());
    EXPECT_EQ(cloud.LastError(), "");
    // Nothing of the account file is left in the clear beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"azure.cfg"}));
}

TEST_F(CloudConnectTest, StaysOffQuietlyWithoutSettingOrFile) {
    struct Case {
        const char* name;
        bool noCloud;
        QByteArray phrase;
        bool removeFile;
    };
    const Case cases[] = {
        {"no-cloud setting", true, kPhrase, false},
        {"no pass phrase", false, {}, false},
        {"no account file", false, kPhrase, true},
    };
    for (const Case& c : cases) {
        if (c.removeFile)
            QFile::remove(m_dir.filePath("azure.cfg"));
        CloudConnectSettings s = Settings();
        s.passPhrase = c.phrase;
        Joined<CCloudManager> cloud;
        EXPECT_FALSE(cloud.Connect(c.noCloud, s)) << c.name;
        EXPECT_FALSE(cloud.IsCloudAvailable()) << c.name;
        EXPECT_EQ(cloud.LastError(), "") << c.name;
    }
}

// The one manager of a run may be connected again (a test process starts
// the program several times): a connection that fails, or is not made, leaves
// it unavailable whatever an earlier one left, and a later try of the cloud
// does not reach back to the earlier account.
TEST_F(CloudConnectTest, AFailedConnectAfterAGoodOneLeavesTheCloudOff) {
    struct Case {
        const char* name;
        bool noCloud;
        bool removeFile;
        bool serverDown;
    };
    const Case cases[] = {
        {"no-cloud setting", true, false, false},
        {"no account file", false, true, false},
        {"server down", false, false, true},
    };
    for (const Case& c : cases) {
        WriteAccountFile(QLatin1String(Emulator::kKey));
        Joined<CCloudManager> cloud;
        ASSERT_TRUE(cloud.Connect(false, Settings())) << c.name;
        if (c.removeFile)
            QFile::remove(m_dir.filePath("azure.cfg"));
        CloudConnectSettings s = Settings(5);
        if (c.serverDown) {
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
            s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(probe.serverPort());
        } // the probe's port is closed again: nobody listens there
        EXPECT_FALSE(cloud.Connect(c.noCloud, s)) << c.name;
        EXPECT_FALSE(cloud.IsCloudAvailable()) << c.name;
        EXPECT_FALSE(cloud.TryCloudAgain()) << c.name;
        EXPECT_FALSE(cloud.IsCloudAvailable()) << c.name;
    }
}

TEST_F(CloudConnectTest, WrongKeyIsRefusedAndNeverShown) {
    const QString wrong = QStringLiteral("d3Jvbmcga2V5IG9mIHRoZSBhY2NvdW50IGZvciB0ZXN0cw==");
    WriteAccountFile(wrong);
    Joined<CCloudManager> cloud;
    EXPECT_FALSE(cloud.Connect(false, Settings()));
    EXPECT_FALSE(cloud.IsCloudAvailable());
    EXPECT_EQ(cloud.LastFailure().code, 403);
    EXPECT_TRUE(cloud.LastError().startsWith("Error [403]: ")) << cloud.LastError().toStdString();
    EXPECT_TRUE(cloud.LastError().endsWith("\n"));
    EXPECT_FALSE(cloud.LastError().contains(wrong));
    EXPECT_FALSE(cloud.LastFailureIsUnreachable());
    // Every operation now answers "no Table" without asking the service.
    ASSERT_TRUE(cloud.SetBranch(m_branch));
    EXPECT_FALSE(cloud.LockProject(QStringLiteral("AG01000052026000001") + "0000001", 5));
    EXPECT_EQ(cloud.LastError(), "no Table");
    EXPECT_EQ(cloud.LastFailure().code, CCloudManager::kErrNoTable);
}

// The listing of the tables is asked once more after a failure below HTTP
// (a connection closed without a reply), and only once.
TEST_F(CloudConnectTest, AFirstListingLostBelowHttpIsAskedOnceMore) {
    struct Case {
        int lost;
        bool connected;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        LoopbackProxy proxy(Emulator::Get().tablePort);
        proxy.LoseNext("GET", LoopbackProxy::Loss::Request, c.lost);
        CloudConnectSettings s = Settings(5);
        s.tableEndpoint = QString::fromStdString(proxy.Endpoint(Emulator::kAccount));
        Joined<CCloudManager> cloud;
        EXPECT_EQ(cloud.Connect(false, s), c.connected) << c.lost << ": " << cloud.LastError().toStdString();
        EXPECT_EQ(cloud.IsCloudAvailable(), c.connected) << c.lost;
        EXPECT_EQ(proxy.Lost(), c.lost);
        if (c.connected) {
            EXPECT_EQ(cloud.LastError(), "");
        } else {
            EXPECT_TRUE(cloud.LastError().startsWith("Error [")) << cloud.LastError().toStdString();
            EXPECT_FALSE(cloud.LastFailureIsUnreachable()) << "the service was there";
        }
    }
}

TEST_F(CloudConnectTest, ServerDownIsUnreachable) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close(); // nobody listens there now
    CloudConnectSettings s = Settings(5);
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(port);
    Joined<CCloudManager> cloud;
    EXPECT_FALSE(cloud.Connect(false, s));
    EXPECT_FALSE(cloud.IsCloudAvailable());
    EXPECT_TRUE(cloud.LastFailureIsUnreachable()) << cloud.LastFailure().code;
    EXPECT_TRUE(cloud.LastError().startsWith("Error [")) << cloud.LastError().toStdString();
}

TEST_F(CloudConnectTest, ServerThatNeverAnswersTimesOut) {
    // Connections complete in the kernel's backlog; nothing ever replies.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    CloudConnectSettings s = Settings(1);
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(silent.serverPort());
    Joined<CCloudManager> cloud;
    EXPECT_FALSE(cloud.Connect(false, s));
    EXPECT_FALSE(cloud.IsCloudAvailable());
    EXPECT_EQ(cloud.LastFailure().code, HttpTransport::kErrTimedOut);
    EXPECT_TRUE(cloud.LastError().contains("Connection timed out")) << cloud.LastError().toStdString();
}

TEST_F(CloudConnectTest, ASilentServiceIsNotWaitedForAtEveryAction) {
    // The service takes the connection and never answers: once a listing
    // has waited out its time limit, the next actions (a save, each project
    // closed with the window) do not each wait it out again.
    ScriptedHttpServer silent({ScriptedHttpServer::Silent()});
    CloudConnectSettings s = Settings(1);
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(silent.Port());
    Joined<CCloudManager> cloud;
    EXPECT_FALSE(cloud.Connect(false, s));
    ASSERT_EQ(cloud.LastFailure().code, HttpTransport::kErrTimedOut);
    const size_t asked = silent.Requests().size();
    EXPECT_GE(asked, 1u);
    for (int action = 0; action < 3; ++action)
        EXPECT_FALSE(cloud.TryCloudAgain());
    EXPECT_EQ(silent.Requests().size(), asked);
    EXPECT_FALSE(cloud.IsCloudAvailable());
}

TEST_F(CloudConnectTest, PlainHttpIsTakenOnLoopbackOnly) {
    // Refused before any request: the host is not this machine, whatever
    // its text begins with.
    for (const char* endpoint : {"http://storage.example.invalid/devstoreaccount1",
                                 "http://127.0.0.1.example.invalid/devstoreaccount1",
                                 "http://localhost.example.invalid/devstoreaccount1"}) {
        CloudConnectSettings s = Settings(2);
        s.tableEndpoint = QString::fromLatin1(endpoint);
        Joined<CCloudManager> cloud;
        EXPECT_FALSE(cloud.Connect(false, s)) << endpoint;
        EXPECT_EQ(cloud.LastFailure().code, StorageClientBase::kErrInsecureEndpoint) << endpoint;
    }
}

TEST_F(CloudConnectTest, SetBranchNamesPartitionAndContainer) {
    Joined<CCloudManager> cloud;
    EXPECT_TRUE(cloud.SetBranch(12));
    EXPECT_EQ(cloud.BranchId(), "00012");
    EXPECT_EQ(cloud.Container(), "txp00012");
    EXPECT_EQ(cloud.Users().m_strPartitionKey, "00012");
    EXPECT_EQ(cloud.Projects().m_strPartitionKey, "00012");
    EXPECT_TRUE(cloud.SetBranch(-1));
    EXPECT_EQ(cloud.BranchId(), "-0001");
    EXPECT_EQ(cloud.Container(), "txp-0001");
}

} // namespace
