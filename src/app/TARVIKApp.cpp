/*
 * Holds the application's life cycle. The constructor picks the message and prompt sinks, and Run
 * calls InitInstance, runs the event loop and ends with ExitInstance either way. InitInstance
 * builds the temporary folder, brand configuration and settings, starts the cloud connection on a
 * thread, records versions, loads start-up data, creates the template and main frame, and opens
 * the command-line document. Only after that does StartCloudServices wait for the connection.
 * ExitInstance and the destructor both join the threads and release trace sink, window and
 * template.
 */
#include "app/TARVIKApp.h"
#include "app/UserInstanceLock.h"

#include "app/AboutDlg.h"
#include "app/AppGlobals.h"
#include "app/AppVersion.h"
#include "app/DocTemplate.h"
#include "app/NestedLoops.h"
#include "app/QtMessageSink.h"
#include "app/UpdateCheck.h"
#include "cloud/CloudManager.h"
#include "cloud/CloudSettings.h"
#include "document/DocumentFolder.h"
#include "platform/ConfigMaps.h"
#include "platform/Settings.h"
#include "platform/TraceLog.h"

#include <QDir>
#include <QFile>
#include <QThread>

CTARVIKApp* theApp = nullptr;

CTARVIKApp::CTARVIKApp(int& argc, char** argv, AppEnvironment environment)
    : QApplication(argc, argv), m_env(std::move(environment)) {
    setApplicationName(QStringLiteral("Brisanto"));
    setApplicationVersion(QString::fromLatin1(AppVersion::ExeVersion()));
    theApp = this;

    // With both supplied, no Qt boxes exist; otherwise the Qt sink fills whichever is missing.
    if (m_env.messages && m_env.prompts) {
        m_pMessages = m_env.messages;
        m_pPrompts = m_env.prompts;
    } else {
        m_pQtMessages = std::make_unique<QtMessageSink>();
        m_pMessages = m_env.messages ? m_env.messages : m_pQtMessages.get();
        m_pPrompts = m_env.prompts ? m_env.prompts : m_pQtMessages.get();
    }
    for (CAdoConnection& conn : m_aConn)
        conn.SetMessageSink(m_pMessages);
}

CTARVIKApp::~CTARVIKApp() {
    JoinCloudConnect();
    ReleaseCounterClients();
    // An empty sink replaces the installed one, whose lambda captures this.
    if (m_bTraceInstalled)
        SetTraceSink(TraceSink());
    delete m_pMainWnd.data();
    m_pDocTemplate.reset();
    // Status events of the last unlocks are written before the program ends.
    g_cloudManager.JoinStatusThreads();
    if (theApp == this)
        theApp = nullptr;
}

QString CTARVIKApp::DataFolder() const {
    return m_env.dataFolder.isEmpty() ? Settings::DefaultDataFolder() : m_env.dataFolder;
}

ConfigFolders CTARVIKApp::Folders() const {
    ConfigFolders folders;
    folders.programDir = m_env.programDir.isEmpty() ? applicationDirPath() : m_env.programDir;
    folders.dataDir = DataFolder();
    // The environment's root wins when set; otherwise it is this run's temporary folder, or empty
    // before that exists.
    folders.tempRoot = m_env.tempRoot.isEmpty() && m_pTempDir ? m_pTempDir->path() : m_env.tempRoot;
    return folders;
}

ConfigMessageFn CTARVIKApp::MessageFn() const {
    MessageSink* sink = m_pMessages;
    // Captures the sink pointer as it stands at this call, not the application.
    return [sink](const QString& text, const QString& caption) { ShowMessageTo(sink, text, caption); };
}

bool CTARVIKApp::InitInstance() {
    // Common controls, OLE and ActiveX containment have no counterpart here.
    g_cfgStrings.clear();
    g_cfgPrintOffer.clear();

    // Resets the StartupConfig part so a repeated start begins from its defaults.
    static_cast<StartupConfig&>(*this) = StartupConfig();

    if (m_env.tempRoot.isEmpty()) {
        // One private folder per run (mode 0700), removed at exit.
        m_pTempDir =
            std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("brisanto-XXXXXX")));
        if (!m_pTempDir->isValid()) {
            ShowMessageTo(m_pMessages, QStringLiteral("Unable to create the temporary folder."));
            return false;
        }
    }
    if (!LoadBrandConfig(*this, Folders(), MessageFn()))
        return false;
    ApplyBrandOverrides(*this);

    const QString configRoot = m_env.configRoot.isEmpty() ? Settings::DefaultConfigRoot() : m_env.configRoot;
    // Every Profile call from here on reads these settings, so nothing above may use them.
    m_pSettings = std::make_unique<Settings>(configRoot, DataFolder(), m_strRegKey);
    if (Profile(ProfileKeys::kLogFile) != 0) {
        SetTraceSink([this](const QString& text) { WriteLog(text); });
        m_bTraceInstalled = true;
    }

    // Set before BeginCloudConnect, which hands it to the connection thread.
    g_bNoCloud = Profile(ProfileKeys::kNoCloud) == 1;
    // The connection runs beside the rest of start-up; FinishCloudConnect waits for it.
    BeginCloudConnect();

    if (Profile(ProfileKeys::kUserName).isEmpty())
        SetProfile(ProfileKeys::kUserName, QString::fromLatin1(ProfileKeys::kUserNameWhenEmpty));
    m_nIdUtente = Profile(ProfileKeys::kUserId);
    g_strCompany = Profile(ProfileKeys::kCompany);
    g_strUserEMail = Profile(ProfileKeys::kUserEMail);
    if (g_strUserEMail.isEmpty())
        SetProfile(ProfileKeys::kUserEMail, QString());

    SetProfile(ProfileKeys::kVersion, QString::fromUtf8(AppVersion::ReleaseText()));
    SetProfile(ProfileKeys::kExeVersion, QString::fromLatin1(AppVersion::ExeVersion()));
    SetProfile(ProfileKeys::kDbVersion, QString::fromLatin1(AppVersion::DbVersion()));
    SetProfile(ProfileKeys::kRelease, QStringLiteral("1"));
    SetProfile(ProfileKeys::kVersionNumber, 100);

    SetProfile(ProfileKeys::kUpdateExeVersion, Profile(ProfileKeys::kExeVersion));

    if (!LoadStartupData())
        return false;

    if (m_env.documentTemplateFactory)
        m_pDocTemplate = m_env.documentTemplateFactory(*this);

    QWidget* frame = m_env.mainFrameFactory ? m_env.mainFrameFactory(*this) : nullptr;
    // Without a frame factory, or when it gives none, start-up fails.
    if (!frame)
        return false;
    m_pMainWnd = frame;

    if (!ProcessCommandLine())
        return false;

    m_pMainWnd->show();
    m_pMainWnd->update();
    // Runs after the window is shown, so the window paints while the connection is awaited.
    StartCloudServices();
    return true;
}

void CTARVIKApp::BeginCloudConnect() {
    // A connection still running from an earlier call is finished first.
    JoinCloudConnect();
    m_bCloudConnectDone = false;
    const bool noCloud = g_bNoCloud;
    const CloudConnectSettings settings = CloudConnectSettingsFrom(*m_pSettings, DataFolder());
    // Nothing else touches the cloud manager until FinishCloudConnect.
    m_cloudConnect = std::thread([this, noCloud, settings] {
        g_cloudManager.Connect(noCloud, settings);
        m_bCloudConnectDone = true;
    });
}

void CTARVIKApp::FinishCloudConnect() {
    // The window is painted while the connection is still waited for; the
    // user's input waits for the event loop.
    constexpr auto kQuiet = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    // Polls every 20 ms, handling events other than user input in between.
    while (!m_bCloudConnectDone) {
        processEvents(kQuiet);
        QThread::msleep(20);
    }
    JoinCloudConnect();
    // The branch from COMPANY is applied only once the connection exists.
    g_cloudManager.SetBranch(m_nBranch);
}

void CTARVIKApp::JoinCloudConnect() {
    if (m_cloudConnect.joinable())
        m_cloudConnect.join();
}

bool CTARVIKApp::ProcessCommandLine() {
    QString path;
    const QStringList args = arguments();
    // The first argument not starting with '-' is the document: "-x a b" opens "a", and none opens
    // a new document.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1Char('-'))) {
            path = args[i];
            break;
        }
    }
    // Without a registered template there is nothing to open or create.
    if (!m_pDocTemplate)
        return true;
    return m_pDocTemplate->OpenDocumentFile(path);
}

int CTARVIKApp::ExitInstance() {
    JoinCloudConnect();
    ReleaseCounterClients();
    // LogPath reads the settings, hence the check; the trace log is removed at each exit.
    if (m_pSettings)
        QFile::remove(LogPath());
    for (int i = 1; i < 8; ++i)
        m_aConn[i].Close();
    if (m_bTraceInstalled) {
        SetTraceSink(TraceSink());
        m_bTraceInstalled = false;
    }
    delete m_pMainWnd.data();
    m_pDocTemplate.reset();
    // Status events of the last unlocks are written before the program ends.
    g_cloudManager.JoinStatusThreads();
    m_pTempDir.reset();
    return 0;
}

bool CTARVIKApp::SaveAllModified() {
    if (m_pDocTemplate && !m_pDocTemplate->SaveAllModified())
        return false;
    // The main frame keeps its own tab and window state when it closes.
    return true;
}

void CTARVIKApp::OnAppAbout() {
    CAboutDlg dlg(m_strBmpPath, Profile(ProfileKeys::kVersion), m_pMainWnd.data());
    dlg.exec();
}

int CTARVIKApp::Run() {
    if (!InitInstance()) {
        // ExitInstance also runs after a failed start, releasing what was started so far.
        ExitInstance();
        return 1;
    }
    // A loop above this one is a dialog's, a question's or a menu's.
    NestedLoops::SetMainLevel(QThread::currentThread()->loopLevel() + 1);
    exec();
    return ExitInstance();
}

QString CTARVIKApp::DocumentFolder() const {
    return DocumentFolderPath(m_pSettings.get());
}

QString CTARVIKApp::LogPath() const {
    return QDir(DocumentFolder()).filePath(QString::fromLatin1(CLogFile::kFileName));
}

void CTARVIKApp::WriteLog(const QString& text) {
    // The option is read on each write, so switching it off stops writing though the sink stays
    // installed.
    if (!m_pSettings || Profile(ProfileKeys::kLogFile) == 0)
        return;
    m_log.Append(LogPath(), text, m_pMessages);
}
