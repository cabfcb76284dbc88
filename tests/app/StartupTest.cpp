/*
 * Start-up tests on the fixture's private world. They cover the defaults a first start writes and
 * how relative folders resolve, and the NOCLOUD switch. They also cover the trace log file, and
 * opening a named or new project after the main window exists. Other tests check database and
 * configuration failures that stop start-up before any frame is made, the update check and its
 * company, and the version check. Multi-case tests run the application once per case. They either
 * exit and reset it between runs or rebuild the whole world with TearDown and SetUp.
 */
#include "AppFixture.h"

#include "app/AppGlobals.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/Language.h"
#include "platform/TraceLog.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// This looks at the stage, not the copy; SetUp copies the workbook only when the stage has it.
bool DemoWorkbookPresent() {
    return QFile::exists(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/DATA.def"));
}
} // namespace

TEST_F(AppFixture, FirstStartOnCleanSettingsWritesTheDefaults) {
    CTARVIKApp& app = MakeApp();
    // On failure, the streamed message texts show what start-up reported.
    ASSERT_TRUE(app.InitInstance()) << m_messages.Texts().join(u'|').toStdString();

    // Without the demo workbook the only message is the workbook's own.
    if (DemoWorkbookPresent())
        EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts().join(u'|').toStdString();
    else
        for (const QString& text : m_messages.Texts())
            EXPECT_TRUE(text.startsWith(QStringLiteral("Error decrypt "))) << text.toStdString();

    // OpenSettings uses the same store, so what start-up wrote can be read back here.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("config/Selvadon/Brisanto.conf"))));
    const auto s = OpenSettings();
    EXPECT_EQ(s->GetProfileString("Settings", "Version"), "Rel. 2.0.4 22-07-2024");
    EXPECT_EQ(s->GetProfileString("Settings", "ExeVer"), "1.0.0.0");
    EXPECT_EQ(s->GetProfileString("Settings", "DbVer"), "1.0.0.0");
    EXPECT_EQ(s->GetProfileString("Settings", "UpdateExeVer"), "1.0.0.0");
    EXPECT_EQ(s->GetProfileString("Options", "UserName"), "User");
    // Where a getter has a fallback such as "missing" or 99, it differs from the expected value,
    // so a key the start never wrote fails the check.
    EXPECT_EQ(s->GetProfileString("Options", "UserEMail", "missing"), "");
    EXPECT_EQ(s->GetProfileString("Options", "RELEASE"), "1");
    EXPECT_EQ(s->GetProfileInt("Options", "VERSION", 0), 100);
    EXPECT_EQ(s->GetProfileInt("Options", "ExcelType", 99), 0);
    EXPECT_EQ(s->GetProfileInt("Settings", "Type", 0), 1);
    EXPECT_EQ(s->GetProfileString("Path", "SharedMDBPath"), ".\\ARCHIVI\\");
    // Path values are stored as written, doubled backslashes included.
    EXPECT_EQ(s->GetProfileString("Path", "PdfPath"), ".\\\\PDF\\");
    EXPECT_EQ(s->GetProfileString("Path", "XMLPath"), ".\\\\XML\\");
    EXPECT_EQ(s->GetProfileString("Path", "ReportPath"), ".\\report\\");
    EXPECT_EQ(s->GetProfileString("Options", "Language"), "Italiano");
    EXPECT_EQ(s->GetProfileString("Options", "StampaLang"), "Italiano");
    EXPECT_EQ(s->GetProfileString("Selvadon", "CLIENTE", "missing"), "");
    // The prices database is there, so the prices option is on.
    EXPECT_EQ(s->GetProfileInt("Options", "Prezzi", 0), 1);
    EXPECT_EQ(s->GetProfileInt("Selvadon", "StampaPrezzi", 0), 1);
    // The demo databases are 1.0.0, equal to 1.0.0.0 part by part.
    EXPECT_EQ(s->GetProfileString("Settings", "UpdateMchVer"), "1.0.0");
    // The prices option is still off when a first start reads the versions,
    // so the prices version is empty and the expected one takes its place.
    EXPECT_EQ(s->GetProfileString("Settings", "UpdatePrzVer"), "1.0.0.0");
    EXPECT_EQ(s->GetProfileInt("Settings", "VERCOLORE", 0), 1);

    // Relative folders resolve against the data folder, not the current one.
    EXPECT_EQ(app.m_strReportPath, DataFolder() + "/report/");
    EXPECT_EQ(app.m_strBmpPath, DataFolder() + "/BMP/");

    // The document folder defaults under the documents folder, subfolders made.
    const QString docs = Path("docs/Brisanto/FAN/");
    EXPECT_EQ(s->GetProfileString("Path", "DocPath"), docs);
    for (const char* sub : {"WORD", "EXCEL", "PDF", "REQUEST", "Project"})
        EXPECT_TRUE(QDir(docs + sub).exists()) << sub;

    // The machines, language and prices connections are slots 1, 5 and 6 of m_aConn.
    EXPECT_EQ(app.m_pConnMacchine, &app.m_aConn[1]);
    EXPECT_EQ(app.m_pConnLanguage, &app.m_aConn[5]);
    EXPECT_EQ(app.m_pConnPrezzi, &app.m_aConn[6]);
    EXPECT_TRUE(app.m_aConn[1].IsOpen());
    EXPECT_TRUE(g_langUI.IsOpen());
    // The text read back is the Italian one, so the default interface table is open.
    EXPECT_EQ(g_langUI.GetText(9502), "Impossibile leggere il file dati dei ventilatori.");
    // The coefficient tables come from the machines database.
    EXPECT_FALSE(app.m_coeff.m_arrRelPortate.empty());
    EXPECT_EQ(app.m_coeff.m_dPressureTolerance, 12.0);
    EXPECT_EQ(app.m_strVerExe, "1.0.0");
    EXPECT_EQ(app.m_strVerDbMacchine, "1.0.0");
    EXPECT_EQ(app.m_appInfoLocal.VersionDbMacchine, "1.0.0");
    // Unconfigured cloud: no record, no counter clients.
    EXPECT_EQ(app.m_appInfoRemote.ContatoreUnivoco, 0);
    EXPECT_EQ(app.m_pCounterClient, nullptr);

    // Exactly one frame was made, and it is shown.
    EXPECT_EQ(m_framesCreated, 1);
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_TRUE(app.MainWindow()->isVisible());
    // No update check without an update type.
    EXPECT_TRUE(m_update.queries.empty());
}

TEST_F(AppFixture, NoCloudSwitchesTheCloudOffOnlyWhenItIsOne) {
    struct Case {
        const char* value;
        bool noCloud;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", false}};
    for (const Case& c : cases) {
        {
            auto s = OpenSettings();
            if (c.value)
                s->WriteProfileString("Options", "NOCLOUD", c.value);
        }
        // The flag starts as the opposite of the expected value, so the check sees start-up
        // setting it rather than a leftover.
        g_bNoCloud = !c.noCloud;
        CTARVIKApp& app = MakeApp();
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(g_bNoCloud, c.noCloud) << (c.value ? c.value : "absent");
        app.ExitInstance();
        m_app.reset();
    }
}

TEST_F(AppFixture, LogFileCollectsTraceLinesAndIsDeletedAtExit) {
    OpenSettings()->WriteProfileInt("Options", "Logfile", 1);
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(TraceEnabled());

    ::WriteLog(QStringLiteral("Select: start"));
    // Only two lines are expected because the empty text writes nothing.
    app.WriteLog(QString()); // an empty text writes nothing
    ::WriteLog(QStringLiteral("Select: 12 rows"));

    const QString log = Path("docs/Brisanto/FAN/logfan.log");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    file.close();
    ASSERT_EQ(lines.size(), 2);
    // The stamp may carry a minus sign, since TickCount returns a signed 32-bit value.
    const QRegularExpression line(QStringLiteral("^-?\\d+\\t(.*)$"));
    EXPECT_EQ(line.match(lines[0]).captured(1), "Select: start");
    EXPECT_EQ(line.match(lines[1]).captured(1), "Select: 12 rows");

    app.ExitInstance();
    // Exit removes the log file and switches tracing off.
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_FALSE(TraceEnabled());
    m_app.reset();
}

TEST_F(AppFixture, LogFileOffWritesNothing) {
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(TraceEnabled());
    app.WriteLog(QStringLiteral("nothing"));
    EXPECT_FALSE(QFile::exists(Path("docs/Brisanto/FAN/logfan.log")));
}

TEST_F(AppFixture, ProjectOnTheCommandLineOpensAfterTheMainWindowExists) {
    const QString project = Path("docs/Local-2026-17.txp");
    // The recording template accepts any path, so the project file need not exist.
    CTARVIKApp& app = MakeApp({project});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(m_template, nullptr);
    ASSERT_EQ(m_template->opened, QStringList{project});
    EXPECT_TRUE(m_template->mainWindowExisted[0]);
}

TEST_F(AppFixture, NoArgumentOpensANewProject) {
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(m_template, nullptr);
    // With no argument, the template is asked to open an empty path. SaveAllModified then returns
    // whatever the template answers.
    EXPECT_EQ(m_template->opened, QStringList{QString()});
    EXPECT_TRUE(app.SaveAllModified());
    m_template->saveAnswer = false;
    EXPECT_FALSE(app.SaveAllModified());
}

TEST_F(AppFixture, DatabaseFailuresStopTheStartUpWithTheirMessage) {
    struct Case {
        const char* name;
        const char* file;
        const char* content; // nullptr: file removed
        const char* message;
    } cases[] = {
        {"machines missing", DatabaseFiles::kMachines, nullptr, "Unable to open FanSelvadon MDB"},
        {"machines corrupt", DatabaseFiles::kMachines, "this is not a database file at all, just text",
         "Unable to open FanSelvadon MDB"},
        {"language missing", DatabaseFiles::kLanguage, nullptr, "Unable to open language MDB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the whole world, so the previous case's removed or damaged file is
        // replaced by a fresh copy.
        TearDown();
        m_messages.Clear();
        m_framesCreated = 0;
        SetUp();
        const QString path = ArchiviFile(c.file);
        QFile::remove(path);
        if (c.content) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A text file of 200 repetitions stands where the database should be.
            f.write(QByteArray(c.content).repeated(200));
        }
        CTARVIKApp& app = MakeApp();
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(m_messages.Texts().contains(QString::fromLatin1(c.message)))
            << m_messages.Texts().join(u'|').toStdString();
        // Every database failure stops start-up before the main frame is made.
        EXPECT_EQ(m_framesCreated, 0);
        EXPECT_EQ(app.MainWindow(), nullptr);
    }
}

TEST_F(AppFixture, MissingConfigurationFileStopsTheStartUp) {
    // Without the main configuration file, start-up gives exactly one message and makes no frame.
    QFile::remove(QDir(DataFolder()).filePath("fan.cfg"));
    CTARVIKApp& app = MakeApp();
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, "Configuration file not valid.\nProgram stops now.");
    EXPECT_EQ(m_framesCreated, 0);
}

TEST_F(AppFixture, MissingMainFrameStopsTheStartUp) {
    CTARVIKApp& app = MakeApp();
    // The first application serves only to supply the environment. The rebuilt one gets a frame
    // factory that returns null, and start-up fails.
    AppEnvironment env = app.Environment();
    m_app.reset();
    env.mainFrameFactory = [](CTARVIKApp&) -> QWidget* { return nullptr; };
    m_app = std::make_unique<CTARVIKApp>(m_argc, m_argv.data(), env);
    EXPECT_FALSE(m_app->InitInstance());
}

TEST_F(AppFixture, UpdateTestRunsTheCheckWithTheConfiguredCompany) {
    // UpdateTest set to 0 starts the check. Company 12 comes from the configuration written in
    // SetUp.
    OpenSettings()->WriteProfileInt("Options", "UpdateTest", 0);
    // With this status, start-up asks no question and starts the updater once.
    m_update.status = 1050;
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(m_update.queries.size(), 1u);
    const UpdateQuery& q = m_update.queries[0];
    EXPECT_EQ(q.first, -1);
    EXPECT_EQ(q.updateType, 0);
    EXPECT_EQ(q.company, 12);
    EXPECT_EQ(q.manufacturer, "Brisanto");
    EXPECT_EQ(q.mode, 1);
    EXPECT_EQ(q.brandId, 1);
    EXPECT_EQ(q.programFile, "Brisanto.exe");
    // 1050 asks nothing and starts the updater.
    EXPECT_TRUE(m_prompts.questions.isEmpty());
    EXPECT_EQ(m_launcher.starts, 1);
}

TEST_F(AppFixture, NoCompanyKeyGivesBranchZero) {
    // A configuration with no COMPANY key makes the query carry company 0.
    WriteMainConfig("[GENERALE]\r\nOTHER=1\r\n");
    OpenSettings()->WriteProfileInt("Options", "UpdateTest", 3);
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(m_update.queries.size(), 1u);
    EXPECT_EQ(m_update.queries[0].company, 0);
}

TEST_F(AppFixture, KeyTestSkipsTheUpdateCheck) {
    auto s = OpenSettings();
    s->WriteProfileInt("Options", "UpdateTest", 0);
    s->WriteProfileInt("Options", "KEYTEST", 1);
    // Releasing the settings object before the start makes both keys visible to it. KEYTEST 1
    // skips the check even though UpdateTest is set.
    s.reset();
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(m_update.queries.empty());
}

TEST_F(AppFixture, ProgramWithoutVersionFailsTheVersionCheck) {
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance());
    // Start-up messages are cleared, so only the version check's own messages are counted.
    m_messages.Clear();
    EXPECT_EQ(app.CheckVersions(QString(), "SharedMDBPath", false), -20);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, "Warning: Version database is empty.");
    EXPECT_EQ(m_messages.Messages()[0].caption, "VERSION CHECKING");
    EXPECT_EQ(app.CheckVersions(app.applicationFilePath(), "SharedMDBPath", true), 0);
    EXPECT_EQ(app.m_strVerExe, "1.0.0.0");
}
