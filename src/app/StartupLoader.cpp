#include "app/AppGlobals.h"
#include "app/InterfaceLanguage.h"
#include "app/TARVIKApp.h"
#include "app/UpdateCheck.h"
#include "app/VersionCompare.h"
#include "cloud/CloudManager.h"
#include "fandata/CoefficientTables.h"
#include "fandata/CurveColors.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Language.h"
#include "platform/ConfigFile.h"
#include "platform/ConfigMaps.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <exception>

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kSettings = QStringLiteral("Settings");
const QString kPath = QStringLiteral("Path");
const QString kSelvadon = QStringLiteral("Selvadon");
const QString kSharedFolderKey = QStringLiteral("SharedMDBPath");
const QString kSharedFolderDefault = QStringLiteral(".\\ARCHIVI\\");

// A folder value followed directly by a file name, as the folder settings
// (which end with a separator) are used.
QString InFolder(const QString& folder, const QString& file) {
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + file;
    return folder + u'/' + file;
}

} // namespace

bool CTARVIKApp::LoadStartupData() {
    m_pActiveDoc = nullptr;
    if (!LoadMainConfig(*this, Folders(), MessageFn()))
        return false;

    const int32_t company = ConfigAtoi(g_cfgStrings.value(QStringLiteral("COMPANY")));
    m_nBranch = company; // the cloud's branch once its connection is done
    g_cfgNumbers[QStringLiteral("COMPANY")] = company;

    if (!StartOnlineServices())
        return false;

    if (GetProfileInt(kOptions, QStringLiteral("ExcelType"), 99) == 99)
        WriteProfileInt(kOptions, QStringLiteral("ExcelType"), 0);
    WriteProfileInt(kSettings, QStringLiteral("Type"), 1);
    if (GetProfileString(kPath, kSharedFolderKey).isEmpty())
        WriteProfileString(kPath, kSharedFolderKey, kSharedFolderDefault);

    // The update check runs with the cloud's steps, once the user is read.

    if (CheckVersions(applicationFilePath(), kSharedFolderKey, false) < 0)
        return false;
    // Versions compare number by number: as text "1.10" would sort below "1.9".
    const QString dbVer = GetProfileString(kSettings, QStringLiteral("DbVer"));
    WriteProfileString(kSettings, QStringLiteral("UpdatePrzVer"),
                       CompareVersions(m_strVerDbPrezzi, dbVer) < 0 ? dbVer : m_strVerDbPrezzi);
    WriteProfileString(kSettings, QStringLiteral("UpdateMchVer"),
                       CompareVersions(m_strVerDbMacchine, dbVer) < 0 ? dbVer : m_strVerDbMacchine);

    const QString shared = m_pSettings->GetProfilePath(kPath, kSharedFolderKey, kSharedFolderDefault);
    {
        QFile prices(InFolder(shared, QString::fromLatin1(DatabaseFiles::kPrices)));
        const int on = prices.open(QIODevice::ReadOnly) ? 1 : 0;
        WriteProfileInt(kOptions, QStringLiteral("Prezzi"), on);
        WriteProfileInt(kSelvadon, QStringLiteral("StampaPrezzi"), on);
        WriteProfileInt(kSelvadon, QStringLiteral("Prezzi"), on);
    }

    const QString installation =
        GetProfileString(kPath, QStringLiteral("INSTALLATION"), QStringLiteral(".\\"));
    if (GetProfileString(kPath, QStringLiteral("PDFPath"), QStringLiteral("999")) == QLatin1String("999"))
        WriteProfileString(kPath, QStringLiteral("PdfPath"), installation + QStringLiteral("\\PDF\\"));
    if (GetProfileString(kPath, QStringLiteral("XMLPath"), QStringLiteral("999")) == QLatin1String("999"))
        WriteProfileString(kPath, QStringLiteral("XMLPath"), installation + QStringLiteral("\\XML\\"));
    QString report = GetProfileString(kPath, QStringLiteral("ReportPath"));
    if (report.isEmpty()) {
        report = QStringLiteral(".\\report\\");
        WriteProfileString(kPath, QStringLiteral("ReportPath"), report);
    }
    m_strReportPath = m_pSettings->ResolvePath(report);
    m_strBmpPath = m_pSettings->GetProfilePath(kPath, QStringLiteral("bmppath"), QStringLiteral(".\\BMP\\"));

    auto ensureUserName = [this] {
        if (GetProfileString(kOptions, QStringLiteral("UserName")).isEmpty())
            WriteProfileString(kOptions, QStringLiteral("UserName"), QStringLiteral("User"));
    };
    auto languageName = [this](const QString& key) {
        if (GetProfileString(kOptions, key).isEmpty())
            WriteProfileString(kOptions, key, QStringLiteral("Italiano"));
        return GetProfileString(kOptions, key);
    };
    ensureUserName();
    g_strLanguage = languageName(QStringLiteral("Language"));
    g_strPrintLanguage = languageName(QStringLiteral("StampaLang"));
    // Qt's own dialogs and the number fields follow the interface language.
    InterfaceLanguage::Install(g_strLanguage);
    for (const char* key : {"POSIZIONE", "RIFERIMENTO", "CLIENTE"})
        if (GetProfileString(kSelvadon, QString::fromLatin1(key)).isEmpty())
            WriteProfileString(kSelvadon, QString::fromLatin1(key), QString());
    ensureUserName();

    if (!OpenDatabases())
        return false;

    g_langUI.Open(g_strLanguage, &m_aConn[5]);
    g_langPrint.Open(g_strPrintLanguage, &m_aConn[5]);

    m_pConnLanguage = &m_aConn[5];
    m_pConnMacchine = &m_aConn[1];
    LoadCoefficientTables();

    LoadFanDataWorkbook(shared, MessageFn(), [] { return g_langUI.GetText(9502); });
    LoadCurveColors(*m_pSettings);
    return true;
}

bool CTARVIKApp::OpenDatabases() {
    // A failure here ends the start-up: running on without the databases
    // would leave every later step (languages, tables, selections) broken.
    try {
        const QString shared = m_pSettings->GetProfilePath(kPath, kSharedFolderKey, kSharedFolderDefault);
        QString machines = m_pSettings->GetProfilePath(kPath, QStringLiteral("FanMDBPath"), shared);
        if (machines.isEmpty())
            machines = shared;

        const QString machinesFile = QString::fromLatin1(DatabaseFiles::kMachines);
        if (!m_aConn[1].Open(InFolder(machines, machinesFile), m_strPswMacchine, QString(), QString(),
                             false)) {
            ShowMessageTo(m_pMessages, QFormat("unable to open %s. Program stops execution",
                                               qUtf8Printable(machinesFile)));
            return false;
        }
        if (GetProfileInt(kOptions, QStringLiteral("Prezzi"), 0) != 0) {
            const QString prices =
                m_pSettings->GetProfilePath(kPath, QStringLiteral("PrezziMDBPath"), machines);
            m_aConn[6].Open(InFolder(prices, QString::fromLatin1(DatabaseFiles::kPrices)), m_strPswPrezzi,
                            QString(), QString(), false);
            m_pConnPrezzi = &m_aConn[6];
        }
        if (!m_aConn[5].Open(InFolder(shared, QString::fromLatin1(DatabaseFiles::kLanguage)), QString(),
                             QString(), QString(), false))
            return false;
    } catch (const std::exception&) {
        ShowMessageTo(m_pMessages, QStringLiteral("Unable to open database files"),
                      QStringLiteral("Tessaro"));
        return false;
    }
    return true;
}

void CTARVIKApp::LoadCoefficientTables() {
    ::LoadCoefficientTables(*m_pConnMacchine, m_coeff);
}

void CTARVIKApp::RunUpdateCheckStep() {
    UpdateCheckInput input;
    if (m_userInfo.IdUtente != -1)
        input.updateType = static_cast<int16_t>(m_userInfo.UpdateType);
    else if (const int test = GetProfileInt(kOptions, QStringLiteral("UpdateTest"), 999); test != 999)
        input.updateType = static_cast<int16_t>(test);
    else
        input.updateType = -1;
    input.keyTest = GetProfileInt(kOptions, QStringLiteral("KEYTEST"), 0);
    input.noCloud = g_bNoCloud;
    input.company = static_cast<int32_t>(g_cfgNumbers.value(QStringLiteral("COMPANY"), -1));
    const double brand = g_cfgNumbers.value(QStringLiteral("CFGBRAND"), 0);
    input.brandId = brand > 0 ? static_cast<int32_t>(brand) : m_nBrandId;
    input.manufacturer = m_strManufacturer;
    input.language = GetProfileString(kOptions, QStringLiteral("Language"));
    input.updaterProgram = QDir(applicationDirPath()).filePath(QString::fromLatin1(kUpdaterProgram));

    if (!m_env.updateService && !m_pDefaultUpdateService)
        m_pDefaultUpdateService = std::make_unique<NoUpdateService>();
    if (!m_env.updaterLauncher && !m_pDefaultLauncher)
        m_pDefaultLauncher = std::make_unique<ProcessUpdaterLauncher>();
    UpdateService& service = m_env.updateService ? *m_env.updateService : *m_pDefaultUpdateService;
    UpdaterLauncher& launcher = m_env.updaterLauncher ? *m_env.updaterLauncher : *m_pDefaultLauncher;
    RunUpdateCheck(input, service, *m_pPrompts, m_pMessages, launcher);
}

int16_t CTARVIKApp::CheckVersions(const QString& programFile, const QString& sharedFolderKey,
                                  bool fourParts) {
    m_strVerDbMacchine.clear();
    m_strVerDbPrezzi.clear();
    m_strVerExe.clear();

    CModuleVersion version;
    version.GetFileVersionInfo(programFile);
    m_strVerExe = version.VersionText(fourParts);
    if (m_strVerExe.isEmpty()) {
        ShowMessageTo(m_pMessages, QStringLiteral("Warning: Version database is empty."),
                      QStringLiteral("VERSION CHECKING"));
        return -20;
    }
    if (fourParts)
        return 0;

    m_dbVersion.m_strPswMacchine = m_strPswMacchine;
    m_dbVersion.m_strPswPrezzi = m_strPswPrezzi;
    if (m_dbVersion.OpenDatabasesAndReadVersions(sharedFolderKey, *m_pSettings, m_pMessages) < 0) {
        m_appInfoLocal.VersionDbMacchine.clear();
        m_appInfoLocal.VersionDbPrezzi.clear();
        return -1;
    }
    m_strVerDbMacchine = m_dbVersion.m_strVerDbMacchine;
    m_strVerDbPrezzi = m_dbVersion.m_strVerDbPrezzi;
    m_strVerDbLanguage = m_dbVersion.m_strVerDbLanguage;
    m_appInfoLocal.VersionDbMacchine = m_strVerDbMacchine;
    m_appInfoLocal.VersionDbPrezzi = m_strVerDbPrezzi;
    return 0;
}
