#include "AppFixture.h"
#include "CloudWaitBounds.h"
#include "Emulator.h"
#include "LoopbackRelay.h"
#include "LoopbackSocket.h"
#include "ScriptedHttpServer.h"
#include "app/AppProjectCounter.h"
#include "app/UserInstanceLock.h"

#include "app/AppVersion.h"
#include "cloud/CloudManager.h"
#include "cloud/CloudSettings.h"
#include "platform/DecryptConfigFile.h"
#include "platform/ProfileKeys.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QVariant>

namespace {

// The start-up's online steps against the storage emulator: the program
// starts as user 17 of agency AG01 on a branch of its own, with the
// directory, the application record and projects already in the cloud.
class StartOnlineServices : public AppFixture {
protected:
    static constexpr const char* kPhrase = "pass phrase of the test account file";
    static constexpr const char* kGuid = "GUID-OF-THIS-INSTALLATION";

    void SetUp() override {
        // Run outside ctest, the emulator's address file is found all the same.
        if (qgetenv("BRISANTO_AZURITE_ENV").isEmpty())
            qputenv("BRISANTO_AZURITE_ENV", BRISANTO_AZURITE_ENV_FILE);
        REQUIRE_EMULATOR();
        AppFixture::SetUp();
        m_branch = 10000 + static_cast<int>(QRandomGenerator::global()->bounded(89999));
        m_branchId = QString::asprintf("%05d", m_branch);
        WriteMainConfig(QByteArray("[CLOUD]\r\nCOMPANY=") + QByteArray::number(m_branch) + "\r\n");

        const QByteArray plain = QByteArray(Emulator::kAccount) + "\r\n" + Emulator::kKey + "\r\nthird\r\n";
        QFile account(QDir(DataFolder()).filePath(QStringLiteral("azure.cfg")));
        ASSERT_TRUE(account.open(QIODevice::WriteOnly));
        account.write(CryptWithPassPhrase(plain, kPhrase));
        account.close();

        auto s = OpenSettings();
        ProfileKeys::kCloudPassPhrase.Set(*s, QString::fromLatin1(kPhrase));
        ProfileKeys::kCloudTableEndpoint.Set(*s, Emulator::Get().TableEndpoint());
        ProfileKeys::kCloudBlobEndpoint.Set(*s, Emulator::Get().BlobEndpoint());
        ProfileKeys::kCloudTimeout.Set(*s, 10);
        s->WriteProfileString("Options", "AGENZIA", "AG01");
        s->WriteProfileInt("Options", "IDUTENTE", 17);
        s->WriteProfileString("Options", "GUID", kGuid);
        // A counter service that answers the probe, should the record switch it on.
        s->WriteProfileString("Options", "CounterAddress", QString::fromStdString(m_counter.Base()));
        m_counterTimeoutSeconds = 2;

        MyTable admin{QLatin1String(Emulator::kAccount), QLatin1String(Emulator::kKey)};
        Emulator::Attach(admin, true);
        for (const char* t :
             {"REMOTEOFFERCTA", "STATUSIDREMOTEOFFER", "USERS", "BRANCHES", "APPLICATIONS", "LOGIN"})
            admin.CreateTable(QLatin1String(t)); // 409 when another test made it

        Put("BRANCHES", "AG01" + m_branchId, {{"cliente", "North Fans"}});
        Put("BRANCHES", "AG02" + m_branchId, {{"cliente", "South Air"}});
        Put("USERS", "AG0100017",
            {{"attivo", 1}, {"nomeutente", "Anna"}, {"guid", kGuid}, {"tipoUpdate", 4}});
        Put("USERS", "AG0200018", {{"attivo", 1}, {"nomeutente", "Bruno"}});
        // Locked by this user in an earlier run, and by another user now.
        Put("REMOTEOFFERCTA", Key("AG01", 17, 101), {{"shared", 17}, {"blobname", Key("AG01", 17, 101)}});
        Put("REMOTEOFFERCTA", Key("AG01", 17, 102), {{"shared", 18}, {"blobname", Key("AG01", 17, 102)}});
        Put("REMOTEOFFERCTA", Key("AG02", 18, 103), {{"shared", 18}, {"blobname", Key("AG02", 18, 103)}});
    }

    // Writes one entity with text and number properties.
    void Put(const char* table, const QString& rowKey, const QList<QPair<QByteArray, QVariant>>& properties) {
        MyTable t;
        Emulator::Attach(t, true);
        t.SetTableName(QLatin1String(table));
        t.NewEntity(m_branchId, rowKey);
        for (const auto& [name, value] : properties) {
            if (value.typeId() == QMetaType::Int)
                t.SetInt(name, value.toInt());
            else
                t.SetString(name, value.toString());
        }
        ASSERT_EQ(t.InsertWrittenEntity(), 0) << table << ": " << t.LastError().toStdString();
    }
    void DeleteApplicationRecord() {
        MyTable t;
        Emulator::Attach(t, true);
        t.SetTableName(QStringLiteral("APPLICATIONS"));
        t.DeleteEntity(m_branchId, QStringLiteral("00001"));
    }
    static QString Key(const char* agency, int user, int number) {
        return RemoteProjectKey(QLatin1String(agency), user, 2026, number, 1);
    }
    // A property of a stored entity as text, or "<none>".
    QString Stored(const char* table, const QString& rowKey, const char* property) {
        MyTable t;
        Emulator::Attach(t, true);
        t.SetTableName(QLatin1String(table));
        if (t.GetEntity(m_branchId, rowKey) != 0)
            return QStringLiteral("<none>");
        QString value = QStringLiteral("<none>");
        if (t.HasProperty(property))
            t.GetString(property, value);
        return value;
    }
    // The messages of the branch's status events.
    QStringList StatusMessages() {
        g_cloudManager.JoinStatusThreads();
        MyTable t;
        Emulator::Attach(t, true);
        t.SetTableName(QStringLiteral("STATUSIDREMOTEOFFER"));
        t.m_strPartitionKey = m_branchId;
        const int n = t.Query(QStringLiteral("QueryString=$filter=PartitionKey eq '%1'").arg(m_branchId));
        EXPECT_GE(n, 0) << t.m_strError.toStdString();
        QStringList out;
        for (int i = 0; i < n; ++i) {
            if (t.SelectEntity(static_cast<short>(i)) != 0)
                break;
            QString message;
            t.GetString("messaggio", message);
            out << message;
        }
        return out;
    }
    QStringList Notices() const {
        return m_messages.Texts().filter(
            QStringLiteral("Warning, a new version of the software is available."));
    }

    ScriptedHttpServer m_counter{{ScriptedHttpServer::Json(R"({"GetCounter2Result":17})")}};
    int m_branch = 0;
    QString m_branchId;
};

TEST_F(StartOnlineServices, LoadsTheDirectoryReportsTheVersionAndFreesOnlyTheUsersOwnLocks) {
    Put("APPLICATIONS", "00001", {{"Version", QString::fromUtf8(AppVersion::ReleaseText())}});
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance()) << m_messages.Texts().join(u'|').toStdString();
    ASSERT_TRUE(g_cloudManager.IsCloudAvailable()) << g_cloudManager.LastError().toStdString();
    EXPECT_EQ(g_cloudManager.BranchId(), m_branchId);

    // The directory: both branches, both active users, each under its branch.
    EXPECT_EQ(g_cloudManager.Branches().m_list.size(), 2u);
    EXPECT_EQ(g_cloudManager.GetBranchUsers("AG01"), QStringList{"AG0100017"});
    EXPECT_EQ(g_cloudManager.GetBranchUsers("AG02"), QStringList{"AG0200018"});
    EXPECT_EQ(app.m_userInfo.IdUtente, 17);
    EXPECT_EQ(app.m_userInfo.Name, "Anna");

    // This installation's program version, in its user's entity only.
    EXPECT_EQ(Stored("USERS", "AG0100017", "LocalVersion"), QString::fromUtf8(AppVersion::ReleaseText()));
    EXPECT_EQ(Stored("USERS", "AG0200018", "LocalVersion"), "<none>");

    // The lock left from an earlier run is free; another user's stay.
    EXPECT_EQ(Stored("REMOTEOFFERCTA", Key("AG01", 17, 101), "shared"), "-1");
    EXPECT_EQ(Stored("REMOTEOFFERCTA", Key("AG01", 17, 102), "shared"), "18");
    EXPECT_EQ(Stored("REMOTEOFFERCTA", Key("AG02", 18, 103), "shared"), "18");

    // The release is written in the status log.
    EXPECT_EQ(StatusMessages().filter("Lock of project 101/2026 released at start-up").size(), 1)
        << StatusMessages().join('|').toStdString();
    EXPECT_TRUE(Notices().isEmpty()) << "the published version is this one";
    EXPECT_EQ(app.m_appInfoRemote.ContatoreUnivoco, 0);
    EXPECT_EQ(app.m_pCounterClient, nullptr);
}

// The notice needs a record that was read and names another version.
TEST_F(StartOnlineServices, NewVersionNoticeOnlyWhenThePublishedRecordSaysSo) {
    struct Case {
        const char* name;
        bool record;
        const char* version;
        bool notice;
    };
    const Case cases[] = {
        {"no application record", false, "", false},
        {"the same version", true, AppVersion::ReleaseText(), false},
        {"a newer version", true, "Rel. 9.9.9 01-01-2030", true},
    };
    for (const Case& c : cases) {
        if (c.record)
            Put("APPLICATIONS", "00001", {{"Version", QString::fromUtf8(c.version)}});
        m_messages.Clear();
        CTARVIKApp& app = MakeApp();
        ASSERT_TRUE(app.InitInstance()) << c.name;
        ASSERT_TRUE(g_cloudManager.IsCloudAvailable()) << c.name;
        EXPECT_EQ(Notices().size(), c.notice ? 1 : 0) << c.name;
        app.ExitInstance();
        m_app.reset();
        DeleteApplicationRecord();
    }
}

// ContatoreUnivoco of the record switches the counter clients on; without it
// none is built and the counter service is never asked.
TEST_F(StartOnlineServices, TheRecordsCounterSwitchStartsTheCounterClients) {
    for (const int on : {1, 0}) {
        Put("APPLICATIONS", "00001",
            {{"Version", QString::fromUtf8(AppVersion::ReleaseText())}, {"ContatoreUnivoco", on}});
        const size_t asked = m_counter.Requests().size();
        CTARVIKApp& app = MakeApp();
        ASSERT_TRUE(app.InitInstance()) << on;
        EXPECT_EQ(app.m_appInfoRemote.ContatoreUnivoco, on);
        EXPECT_EQ(app.m_pCounterClient != nullptr, on == 1) << on;
        EXPECT_EQ(app.m_pPollingClient != nullptr, on == 1) << on;
        app.ExitInstance();
        m_app.reset();
        if (on == 0) {
            EXPECT_EQ(m_counter.Requests().size(), asked) << "nothing asked of the counter service";
        }
        DeleteApplicationRecord();
    }
}

// Started while the cloud was away, the program reads the application record
// once it answers, and numbers new projects from then on.
TEST_F(StartOnlineServices, NumberingComesBackWithTheCloud) {
    Put("APPLICATIONS", "00001",
        {{"Version", QString::fromUtf8(AppVersion::ReleaseText())}, {"ContatoreUnivoco", 1}});
    LoopbackRelay table(Emulator::Get().tablePort);
    ProfileKeys::kCloudTableEndpoint.Set(
        *OpenSettings(), QStringLiteral("http://127.0.0.1:%1/%2").arg(table.Port()).arg(Emulator::kAccount));
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_pCounterClient, nullptr);
    AppProjectCounter counter(app);
    EXPECT_FALSE(counter.CounterSwitchedOn()) << "still away";

    ASSERT_TRUE(table.Up());
    EXPECT_TRUE(counter.CounterSwitchedOn());
    EXPECT_TRUE(counter.HasCounterClient());
    EXPECT_TRUE(counter.CloudAvailable());
    EXPECT_EQ(counter.GetCounter(2026), 17);
    app.ExitInstance();
    m_app.reset();
    DeleteApplicationRecord();
}

// A network that takes the connection and never answers keeps the cloud
// off for this start, and never keeps the main window from being made: the
// connection runs beside the rest of the start-up.
TEST_F(StartOnlineServices, ASilentNetworkDoesNotHoldTheMainWindowBack) {
    int silentPort = 0;
    const int silent = ListenOnLoopback(silentPort, 16);
    ASSERT_NE(silentPort, 0);
    auto s = OpenSettings();
    ProfileKeys::kCloudTableEndpoint.Set(
        *s, QStringLiteral("http://127.0.0.1:%1/%2").arg(silentPort).arg(Emulator::kAccount));
    ProfileKeys::kCloudTimeout.Set(*s, CloudTimings::kRequestLimitSeconds);
    QElapsedTimer timer;
    qint64 frameMadeAt = -1;
    m_onFrameCreated = [&] { frameMadeAt = timer.elapsed(); };
    CTARVIKApp& app = MakeApp();
    timer.start();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_GE(frameMadeAt, 0);
    // A window that waited for the connection could not be made before the
    // silent connection is given up, one stall limit after it began; before
    // it, the start-up's own work (the catalogue's loading) has the margin.
    EXPECT_LT(frameMadeAt, CloudWaitBounds::AfterSilentLimits(0));
    EXPECT_FALSE(g_cloudManager.IsCloudAvailable());
    EXPECT_EQ(g_cloudManager.BranchId(), m_branchId);
    ::close(silent);
}

// The update check runs once the cloud user is read: that user's update type
// reaches it ("Options" "UpdateTest" is not set).
TEST_F(StartOnlineServices, TheUpdateCheckGetsTheCloudUsersUpdateType) {
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(app.m_userInfo.IdUtente, 17);
    ASSERT_EQ(m_update.queries.size(), 1u);
    EXPECT_EQ(m_update.queries[0].updateType, 4);
}

// Another run of the same user is alive on this computer: its locks stay.
TEST_F(StartOnlineServices, AnotherRunOfTheUserKeepsItsLocks) {
    UserInstanceLock otherRun(Path(QStringLiteral("config/Selvadon")), "AG0100017");
    ASSERT_TRUE(otherRun.Acquire());
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(g_cloudManager.IsCloudAvailable());
    EXPECT_EQ(Stored("REMOTEOFFERCTA", Key("AG01", 17, 101), "shared"), "17");
    EXPECT_TRUE(StatusMessages().filter("released at start-up").isEmpty());
}

} // namespace
