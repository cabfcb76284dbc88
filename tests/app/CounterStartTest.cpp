#include "AppFixture.h"
#include "CloudWaitBounds.h"
#include "ScriptedHttpServer.h"

#include "app/AppProjectCounter.h"
#include "document/DocumentPrompts.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "platform/DecryptConfigFile.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

using Server = ScriptedHttpServer;

// The application's own counter, with the cloud taken as reachable: the
// counter numbers projects only while the cloud is up.
class CloudUpCounter : public AppProjectCounter {
public:
    using AppProjectCounter::AppProjectCounter;
    bool CloudAvailable() const override { return true; }
};

// The user saves from the dialog and cancels the file dialog.
class SaveAnswers : public DocumentPrompts {
public:
    bool ChiediSave(CTARVIKDoc&) override { return true; }
    Answer AskYesNoCancel(const QString&) override { return Answer::No; }
    QString AskSaveFileName(const QString& proposed) override {
        fileDialogs << proposed;
        return {};
    }
    QStringList fileDialogs;
};

class CounterStart : public AppFixture {
protected:
    // Starts the program with the counter switched on by the cloud record;
    // the probe's flag starts as given.
    CTARVIKApp& StartWithCounter(const Server& server, int timeoutSeconds = 5, bool reachableBefore = true) {
        auto s = OpenSettings();
        s->WriteProfileString("Options", "CounterAddress", QString::fromStdString(server.Base()));
        m_counterTimeoutSeconds = timeoutSeconds;
        CTARVIKApp& app = MakeApp();
        EXPECT_TRUE(app.InitInstance());
        BeforeTheMainWindow(app);
        app.m_appInfoRemote.ContatoreUnivoco = 1;
        app.m_bCounterReachable = reachableBefore;
        app.StartCounterClients();
        return app;
    }
    // The clients start during start-up, before the main window exists (a
    // window without a document stops the probe).
    static void BeforeTheMainWindow(CTARVIKApp& app) { delete app.MainWindow(); }
    void SetOption(const char* key, int value) { OpenSettings()->WriteProfileInt("Options", key, value); }
    int Option(const char* key) { return OpenSettings()->GetProfileInt("Options", key, -7); }
    // Waits until the probe has set the flag to the value: the probes here
    // are answered at once or after a moment, so the margin of a loaded
    // machine is their time.
    static bool ProbeSets(CTARVIKApp& app, bool value) {
        QElapsedTimer timer;
        timer.start();
        while (app.m_bCounterReachable.load() != value && timer.elapsed() < CloudWaitBounds::kLoadedMachineMs)
            QThread::msleep(10);
        return app.m_bCounterReachable.load() == value;
    }
    static std::string Year() { return std::to_string(QDate::currentDate().year()); }
};

TEST_F(CounterStart, SwitchedOffBuildsNoClientAndAsksNothing) {
    Server server({Server::Json(R"({"GetCounter2Result":5})")});
    OpenSettings()->WriteProfileString("Options", "CounterAddress", QString::fromStdString(server.Base()));
    SetOption("ADDNEWCOUNTER", 1);
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_pCounterClient, nullptr);
    EXPECT_EQ(app.m_pPollingClient, nullptr);
    app.ExitInstance();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Option("ADDNEWCOUNTER"), 1);
}

TEST_F(CounterStart, OnSendsAddReseedAndProbeOnceAndClearsTheSwitches) {
    Server server({Server::Json(R"({"AddNewCounterRecord2Result":0})"),
                   Server::Json(R"({"ReseedCounterRecord2Result":0})"),
                   Server::Json(R"({"GetCounter2Result":17})", 300)});
    SetOption("ADDNEWCOUNTER", 1);
    SetOption("RESETNEWCOUNTER", 1);
    SetOption("TESTCONTATORE", 1);
    CTARVIKApp& app = StartWithCounter(server, 5, /*reachableBefore=*/false);
    ASSERT_NE(app.m_pCounterClient, nullptr);
    ASSERT_NE(app.m_pPollingClient, nullptr);
    // COMPANY 12 in test mode; the probe uses the polling id.
    EXPECT_EQ(app.m_pCounterClient->ClientAppId(), 1211);
    EXPECT_EQ(app.m_pPollingClient->ClientAppId(), 999);
    EXPECT_EQ(Option("ADDNEWCOUNTER"), 0);
    EXPECT_EQ(Option("RESETNEWCOUNTER"), 0);

    EXPECT_TRUE(ProbeSets(app, true));
    app.ExitInstance();
    EXPECT_EQ(app.m_pPollingClient, nullptr);

    const std::string path = "GET /MorvinaCounterService.svc/rest///";
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0],
              path + "AddNewCounterRecord?idClientApp=1211&appYear=" + Year() + "&counterSeed=0 HTTP/1.1");
    EXPECT_EQ(requests[1],
              path + "ReseedCounterRecord?idClientApp=1211&appYear=" + Year() + "&counterSeed=0 HTTP/1.1");
    EXPECT_EQ(requests[2], path + "GetCounter?idClientApp=999&appYear=" + Year() + " HTTP/1.1");
}

TEST_F(CounterStart, FailedRequestsKeepTheirSwitchesAndDoNotStopTheStart) {
    // The add reply lacks its member, the reseed never comes, the probe is refused.
    Server server(
        {Server::Json(R"({"Other":1})"), Server::Silent(), Server::Json(R"({"GetCounter2Result":0})")});
    SetOption("ADDNEWCOUNTER", 1);
    SetOption("RESETNEWCOUNTER", 1);
    QElapsedTimer timer;
    timer.start();
    CTARVIKApp& app = StartWithCounter(server, 1);
    EXPECT_GE(timer.elapsed(), 900) << "the silent reseed costs the time limit";
    EXPECT_EQ(app.m_pCounterClient->ClientAppId(), 1201);
    EXPECT_EQ(Option("ADDNEWCOUNTER"), 1);
    EXPECT_EQ(Option("RESETNEWCOUNTER"), 1);
    EXPECT_TRUE(ProbeSets(app, false)) << "0 is no answer";
    app.ExitInstance();
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(CounterStart, ShutDownDoesNotWaitOutASilentProbe) {
    constexpr int kProbeLimitSeconds = 30;
    Server server({Server::Silent()});
    CTARVIKApp& app = StartWithCounter(server, kProbeLimitSeconds);
    // Shut down only once the probe's request has reached the silent
    // service, so the probe is waiting on it.
    QElapsedTimer waited;
    waited.start();
    while (server.Requests().empty() && waited.elapsed() < kProbeLimitSeconds * 1000LL)
        QThread::msleep(10);
    ASSERT_EQ(server.Requests().size(), 1u);
    QElapsedTimer timer;
    timer.start();
    app.ExitInstance();
    // A shut-down that waited the probe out would take the rest of its
    // limit, nearly all of it: the probe's request has only just arrived.
    EXPECT_LT(timer.elapsed(), kProbeLimitSeconds * 1000LL - CloudWaitBounds::kLoadedMachineMs);
    EXPECT_FALSE(app.m_bCounterReachable.load());
}

TEST_F(CounterStart, TheAddressFileWinsWithThePassPhraseSetting) {
    Server server({Server::Json(R"({"GetCounter2Result":3})")});
    const QByteArray phrase = "forty characters of a test pass phrase!!";
    {
        QFile f(QDir(DataFolder()).filePath("iploc.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CryptWithPassPhrase(QByteArray::fromStdString(server.Base()) + "\r\n", phrase));
    }
    OpenSettings()->WriteProfileString("Options", "CloudPassPhrase", QString::fromLatin1(phrase));
    OpenSettings()->WriteProfileString("Options", "CounterAddress", "http://127.0.0.1:1/wrong/");
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    BeforeTheMainWindow(app);
    app.m_appInfoRemote.ContatoreUnivoco = 1;
    app.m_bCounterReachable = false;
    app.StartCounterClients();
    EXPECT_EQ(app.m_strCounterText, QString::fromStdString(server.Base()));
    EXPECT_EQ(app.m_pPollingClient->BaseAddress().toStdString(), server.Base());
    EXPECT_TRUE(ProbeSets(app, true));
    app.ExitInstance();
    EXPECT_EQ(server.Requests().size(), 1u);
}

// New projects take their numbers from the counter when they are saved.
class CounterSave : public CounterStart {
protected:
    std::unique_ptr<CTARVIKDoc> NewDoc(CTARVIKApp& app) {
        // One counter for every document of the application.
        if (!m_counter)
            m_counter = std::make_unique<CloudUpCounter>(app);
        DocumentContext context;
        context.settings = app.GetSettings();
        context.machines = app.m_pConnMacchine;
        context.language = &g_langUI;
        context.messages = &m_messages;
        context.counter = m_counter.get();
        context.prompts = &m_answers;
        auto doc = std::make_unique<CTARVIKDoc>(context);
        EXPECT_TRUE(doc->OnNewDocument());
        return doc;
    }
    std::unique_ptr<CloudUpCounter> m_counter;
    SaveAnswers m_answers;
};

// The probe asks with the polling id 999, the saves with 1201.
const std::string kProbe = "idClientApp=999&";
const std::string kMain = "idClientApp=1201&";

TEST_F(CounterSave, NewProjectsAreNumberedAndNamedByTheCounter) {
    Server server({Server::For(kProbe, Server::Json(R"({"GetCounter2Result":1})")),
                   Server::For(kMain, Server::Json(R"({"GetCounter2Result":41})")),
                   Server::For(kMain, Server::Json(R"({"GetCounter2Result":"42"})"))});
    CTARVIKApp& app = StartWithCounter(server);
    const QString year = QString::number(QDate::currentDate().year());
    const QString project = app.DocumentFolder() + "Project/";

    std::unique_ptr<CTARVIKDoc> first = NewDoc(app);
    ASSERT_TRUE(first->SaveProject());
    EXPECT_EQ(first->m_nProjectNumber, 41);
    EXPECT_EQ(first->GetPathName(), project + "Local-" + year + "-41.txp");
    EXPECT_TRUE(QFile::exists(project + "Local-" + year + "-41.txp"));
    EXPECT_FALSE(QFile::exists(project + "Backup-" + year + "-41.txp")) << "no former revision yet";

    std::unique_ptr<CTARVIKDoc> second = NewDoc(app);
    ASSERT_TRUE(second->SaveProject());
    EXPECT_EQ(second->GetPathName(), project + "Local-" + year + "-42.txp");

    // Saving a changed numbered project again asks for no number; the
    // former revision goes to the backup.
    first->m_dFlow = 1234;
    ASSERT_TRUE(first->SaveProject());
    EXPECT_TRUE(QFile::exists(project + "Backup-" + year + "-41.txp"));
    app.ExitInstance();
    int mainRequests = 0;
    for (const std::string& line : server.Requests())
        mainRequests += line.find(kMain) != std::string::npos;
    EXPECT_EQ(mainRequests, 2);
    EXPECT_TRUE(m_answers.fileDialogs.isEmpty());
}

TEST_F(CounterSave, NoNumberMeansTheNoNumberTextAndTheFileDialog) {
    struct Case {
        Server::Reply reply;
        const char* what;
    } cases[] = {
        {Server::Json(R"({"GetCounter2Result":0})"), "zero"},
        {Server::Json(R"({"GetCounter2Result":-3})"), "negative"},
        {Server::Json(R"({"Message":"no record"})"), "no member"},
        {Server::Silent(), "silence"},
        {Server::Dropped(), "closed connection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Server server(
            {Server::For(kProbe, Server::Json(R"({"GetCounter2Result":1})")), Server::For(kMain, c.reply)});
        CTARVIKApp& app = StartWithCounter(server, 1);
        m_messages.Clear();
        m_answers.fileDialogs.clear();
        std::unique_ptr<CTARVIKDoc> doc = NewDoc(app);
        EXPECT_FALSE(doc->SaveProject());
        EXPECT_LE(doc->m_nProjectNumber, 0);
        ASSERT_EQ(m_messages.Texts().size(), 1);
        EXPECT_EQ(m_messages.Texts()[0], g_langUI.GetText(601));
        EXPECT_EQ(m_answers.fileDialogs.size(), 1);
        doc.reset();
        app.ExitInstance();
        m_counter.reset();
        m_app.reset();
        int mainRequests = 0;
        for (const std::string& line : server.Requests())
            mainRequests += line.find(kMain) != std::string::npos;
        EXPECT_EQ(mainRequests, 1) << "never asked twice";
    }
}

} // namespace
