#include "app/DocumentFolders.h"
#include "app/TARVIKApp.h"
#include "cloud/CloudManager.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"

#include <QDir>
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
    const QString path = QStringLiteral("Path");
    const QString docKey = QStringLiteral("DocPath");
    if (GetProfileString(path, docKey).isEmpty()) {
        const QString documents = m_env.documentsRoot.isEmpty()
                                      ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                      : m_env.documentsRoot;
        WriteProfileString(path, docKey,
                           QDir(documents).filePath(FolderName(m_strManufacturer)) + QStringLiteral("/FAN/"));
    }
    CreateDocumentFolders(DocumentFolder());

    g_cloudManager.ReadApplicationInfo(m_appInfoRemote);

    if (g_cloudManager.IsCloudAvailable() && !m_appInfoLocal.Version.isEmpty() &&
        m_appInfoLocal.Version != m_appInfoRemote.Version)
        ShowMessageTo(m_pMessages,
                      QStringLiteral("Warning, a new version of the software is available.\n\n"
                                     "Please download the new version with the update program of your "
                                     "installation."));

    if (m_appInfoRemote.ContatoreUnivoco == 1) {
        m_pCounterClient = std::make_unique<CWSEcho>(GetCounterClientId(), QString());
        m_strCounterText = m_pCounterClient->AddressText();
        m_pPollingClient = std::make_unique<CWSEcho>(
            GetProfileInt(QStringLiteral("Options"), QStringLiteral("TESTPOLLING"), 999), m_strCounterText);
    }
    // The branch and user directory and the release of this user's project
    // locks need the storage client; with the cloud unavailable they are
    // skipped, as they are whenever the cloud cannot be reached.
    return true;
}
