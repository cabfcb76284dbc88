#include "app/AppVersion.h"
#include "app/DocumentFolders.h"
#include "app/TARVIKApp.h"
#include "app/UserInstanceLock.h"
#include "cloud/CloudIdentity.h"
#include "cloud/CloudManager.h"
#include "cloud/CloudTables.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The manufacturer name becomes one folder name: separators would step out.
QString FolderName(QString name) {
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Brisanto");
    return name;
}

} // namespace

bool CTARVIKApp::StartOnlineServices() {
    if (Profile(ProfileKeys::kDocumentFolder).isEmpty()) {
        const QString documents = m_env.documentsRoot.isEmpty()
                                      ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                      : m_env.documentsRoot;
        SetProfile(ProfileKeys::kDocumentFolder,
                   QDir(documents).filePath(FolderName(m_strManufacturer)) + QStringLiteral("/FAN/"));
    }
    CreateDocumentFolders(DocumentFolder());

    // A lock file of its own beside the settings marks this run of the user:
    // a run that starts while another is alive keeps that one's cloud locks.
    const QString userCode = CloudIdentity::FromSettings(*m_pSettings).UserCode();
    m_pUserLock =
        std::make_unique<UserInstanceLock>(QFileInfo(m_pSettings->FilePath()).absolutePath(), userCode);
    m_pUserLock->Acquire();
    return true;
}

void CTARVIKApp::StartCloudServices() {
    FinishCloudConnect();
    const bool recordRead = g_cloudManager.ReadApplicationInfo(m_appInfoRemote) == 1;
    m_bAppInfoRead = recordRead;

    // The notice compares this program's own version with the published one;
    // without a record there is nothing published to compare with ("N.A.").
    m_appInfoLocal.Version = QString::fromUtf8(AppVersion::ReleaseText());
    if (recordRead && !m_appInfoLocal.Version.isEmpty() && m_appInfoLocal.Version != m_appInfoRemote.Version)
        ShowMessageTo(m_pMessages,
                      QStringLiteral("Warning, a new version of the software is available.\n\n"
                                     "Please download the new version with the update program of your "
                                     "installation."));

    if (m_appInfoRemote.ContatoreUnivoco == 1)
        StartCounterClients();

    // The directory, the version report and the release of this user's
    // locks from an earlier run; a failure leaves them empty and goes on.
    if (g_cloudManager.IsCloudAvailable()) {
        const QString userCode = CloudIdentity::FromSettings(*m_pSettings).UserCode();
        g_cloudManager.Branches().LoadBranches();
        g_cloudManager.BuildBranchUserIndex();
        g_cloudManager.UpdateLocalVersion(Profile(ProfileKeys::kInstallationGuid),
                                          Profile(ProfileKeys::kVersion));
        g_cloudManager.ReadLoginProfiles();
        g_cloudManager.ReadUser(userCode, m_userInfo);
        // Asked now, not at the mark: runs come and go meanwhile.
        if (!m_pUserLock || !m_pUserLock->OthersAlive())
            g_cloudManager.ReleaseUserLocks(userCode);
    }
    // The check needs the cloud user's update type.
    RunUpdateCheckStep();
    emit CloudServicesStarted();
}

void CTARVIKApp::ResumeCounterService() {
    if (m_bAppInfoRead || !g_cloudManager.TryCloudAgain())
        return;
    if (g_cloudManager.ReadApplicationInfo(m_appInfoRemote) != 1)
        return;
    m_bAppInfoRead = true;
    if (m_appInfoRemote.ContatoreUnivoco == 1 && !m_pCounterClient)
        StartCounterClients();
}

CounterSettings CTARVIKApp::CounterServiceSettings() const {
    CounterSettings settings = CounterSettings::FromProfile(*m_pSettings, DataFolder());
    if (m_env.counterTimeoutSeconds > 0)
        settings.timeoutSeconds = m_env.counterTimeoutSeconds;
    return settings;
}

void CTARVIKApp::StartCounterClients() {
    ReleaseCounterClients();
    const CounterSettings settings = CounterServiceSettings();
    const bool testMode = Profile(ProfileKeys::kCounterTest) != 0;
    m_pCounterClient = std::make_unique<CWSEcho>(GetCounterClientId(testMode), QString(), settings);
    m_strCounterText = m_pCounterClient->AddressText();

    const QDate today = QDate::currentDate();
    const int year = today.isValid() ? today.year() : -1;
    // Each switch asks for its request once: it goes back to 0 when the
    // service has done it, and stays on for the next start when it has not.
    if (Profile(ProfileKeys::kAddNewCounter) == 1 && m_pCounterClient->AddNewCounterRecord(year))
        SetProfile(ProfileKeys::kAddNewCounter, 0);
    if (Profile(ProfileKeys::kResetNewCounter) == 1 && m_pCounterClient->ReseedCounterRecord(year))
        SetProfile(ProfileKeys::kResetNewCounter, 0);

    m_pPollingClient =
        std::make_unique<CWSEcho>(Profile(ProfileKeys::kPollingClientId), m_strCounterText, settings);

    // The thread reads nothing of the application but what it is handed.
    CounterProbeContext context;
    context.mainWindowWithoutDocument = m_pMainWnd && !m_pActiveDoc;
    context.contatoreUnivoco = m_appInfoRemote.ContatoreUnivoco;
    context.pollingClient = m_pPollingClient.get();
    context.year = year;
    context.counterReachable = &m_bCounterReachable;
    m_probeThread = std::thread([context] { CounterProbeThread(context); });
}

void CTARVIKApp::ReleaseCounterClients() {
    if (m_probeThread.joinable()) {
        if (m_pPollingClient)
            m_pPollingClient->Abort();
        m_probeThread.join();
    }
    m_pPollingClient.reset();
    m_pCounterClient.reset();
}
