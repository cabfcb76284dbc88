#pragma once

#include "app/AppEnvironment.h"
#include "app/LogFile.h"
#include "app/ModuleVersion.h"
#include "cloud/RemoteInfo.h"
#include "cloud/WSEcho.h"
#include "fandata/CurveColors.h"
#include "fandata/DbVersionCheck.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/mradors.h"
#include "platform/ProfileKeys.h"
#include "platform/StartupConfig.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>
#include <type_traits>

class AppPrompts;
class CDocTemplate;
class CTARVIKDoc;
class MessageSink;
class QtMessageSink;
class Settings;
class UpdateService;
class UpdaterLauncher;
class UserInstanceLock;

// The application object: owns what lives for the whole run (settings,
// database connections, coefficient tables, folders, identity and version
// texts, counter clients) and runs the start-up and shut-down. The start-up
// values of the configuration files are its StartupConfig members.
class CTARVIKApp : public QApplication, public StartupConfig {
    Q_OBJECT
public:
    CTARVIKApp(int& argc, char** argv, AppEnvironment environment = AppEnvironment());
    ~CTARVIKApp() override;

    // Start-up; false ends the program before the main window exists.
    virtual bool InitInstance();
    // Shut-down; returns the exit code.
    virtual int ExitInstance();
    // Asks to save every modified document; false when the user cancelled.
    virtual bool SaveAllModified();
    void OnAppAbout();

    // InitInstance, the event loop, ExitInstance.
    int Run();

    // Appends a line to the trace log when "Options" "Logfile" is on.
    void WriteLog(const QString& text);

    // The start-up loader: configuration, online services, update check,
    // versions, folders, databases, language and coefficient tables,
    // workbook and colours. False means the program must end.
    bool LoadStartupData();
    // 0 success, -1 a database failed to open or give its version, -20 the
    // program file has no version.
    int16_t CheckVersions(const QString& programFile, const QString& sharedFolderKey, bool fourParts);
    // The online start-up steps that need no cloud (document folders, the
    // instance mark); the cloud's are StartCloudServices.
    bool StartOnlineServices();
    // The cloud's start-up steps, once the main window shows: the
    // connection the start-up began, the branch, the application record
    // (version notice, counter clients), the directory and the release of
    // this user's locks from an earlier run.
    void StartCloudServices();
    // The counter clients, the one-time add and reseed requests the
    // settings ask for, and the probe thread.
    void StartCounterClients();
    // After a start without the cloud: once it answers, the application
    // record is read and the counter clients start when it asks for them.
    void ResumeCounterService();
    // Stops the probe's request, waits for its thread and deletes the
    // counter clients.
    void ReleaseCounterClients();
    // Where the counter clients find the service.
    CounterSettings CounterServiceSettings() const;

    // A profile value (ProfileKeys); before the registry step, its default.
    template <typename T> T Profile(const ProfileOption<T>& option) const {
        return option.Get(m_pSettings.get());
    }
    template <typename T>
    bool SetProfile(const ProfileOption<T>& option, const std::type_identity_t<T>& value) {
        return option.Set(m_pSettings.get(), value);
    }

signals:
    // The start-up's cloud steps are done (the main window shows): what
    // waited for the cloud may go.
    void CloudServicesStarted();

public:
    Settings* GetSettings() const { return m_pSettings.get(); }

    MessageSink* Messages() const { return m_pMessages; }
    // This run's mark (null before the online start-up); the main window
    // records beside it the cloud projects the run holds.
    UserInstanceLock* RunMark() const { return m_pUserLock.get(); }
    AppPrompts* Prompts() const { return m_pPrompts; }
    const AppEnvironment& Environment() const { return m_env; }
    QWidget* MainWindow() const { return m_pMainWnd.data(); }
    CDocTemplate* DocTemplate() const { return m_pDocTemplate.get(); }
    // The documents folder (DocumentFolderPath), ending with "/".
    QString DocumentFolder() const;
    QString DataFolder() const;

    static constexpr int kRecentFileCount = 4;

    CAdoConnection* m_pConnLanguage = nullptr;
    CAdoConnection* m_pConnMacchine = nullptr;
    CAdoConnection* m_pConnPrezzi = nullptr;
    CAdoConnection m_aConn[8];
    CTARVIKDoc* m_pActiveDoc = nullptr;
    int32_t m_nBrandId = 1;
    EngineCoefficients m_coeff;
    // The curve colours, read at start-up; documents reach them through their context.
    CurveColors m_curveColors;
    RemoteApplicationInfo m_appInfoLocal;
    RemoteApplicationInfo m_appInfoRemote;
    bool m_bAppInfoRead = false; // the cloud's application record was read
    int32_t m_nIdUtente = -1;
    RemoteUserInfo m_userInfo;
    std::unique_ptr<CWSEcho> m_pCounterClient;
    std::unique_ptr<CWSEcho> m_pPollingClient;
    QString m_strVerDbMacchine;
    QString m_strVerDbPrezzi;
    QString m_strVerExe;
    QString m_strVerDbLanguage;
    QString m_strCounterText;
    std::atomic<bool> m_bCounterReachable{true};
    QString m_strReportPath = QStringLiteral(".\\rpt\\");
    QString m_strBmpPath = QStringLiteral(".\\BMP\\");

private:
    ConfigFolders Folders() const;
    ConfigMessageFn MessageFn() const;
    void RunUpdateCheckStep();
    bool OpenDatabases();
    // The interface and print languages the language tables do not hold are
    // replaced by the default language (stored); returns the names replaced.
    QStringList KeepHeldLanguages();
    void LoadCoefficientTables();
    bool ProcessCommandLine();
    QString LogPath() const;
    // The cloud connection runs beside the rest of the start-up, so a silent
    // network never keeps the main window from appearing.
    void BeginCloudConnect();
    // Waits for it (painting the windows meanwhile) and sets the branch.
    void FinishCloudConnect();
    void JoinCloudConnect();

    AppEnvironment m_env;
    std::unique_ptr<QtMessageSink> m_pQtMessages;
    MessageSink* m_pMessages = nullptr;
    AppPrompts* m_pPrompts = nullptr;
    std::unique_ptr<UpdateService> m_pDefaultUpdateService;
    std::unique_ptr<UpdaterLauncher> m_pDefaultLauncher;
    std::unique_ptr<QTemporaryDir> m_pTempDir;
    std::unique_ptr<Settings> m_pSettings;
    DbVersionCheck m_dbVersion;
    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    QPointer<QWidget> m_pMainWnd;
    CLogFile m_log;
    bool m_bTraceInstalled = false;
    std::thread m_probeThread;
    // This user's running instance on this machine (taken at the online start-up).
    std::unique_ptr<UserInstanceLock> m_pUserLock;
    std::thread m_cloudConnect;
    std::atomic<bool> m_bCloudConnectDone{true};
    int32_t m_nBranch = 0; // the main configuration's company number
};

// The one application object while it exists.
extern CTARVIKApp* theApp;
