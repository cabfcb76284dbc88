/*
 * Runs the data part of start-up in a fixed order: main configuration, document folder and user
 * lock, profile defaults, version check, databases, language fallback, then tables, workbook and
 * curve colours. A failing configuration, service, version or database step ends start-up with
 * false. RunUpdateCheckStep runs later with the cloud services and gathers profile, configuration
 * and cloud-user values for the update check.
 */
#include "app/AppGlobals.h"
#include "app/InterfaceLanguage.h"
#include "app/TARVIKApp.h"
#include "app/UpdateCheck.h"
#include "app/VersionCompare.h"
#include "cloud/CloudManager.h"
#include "fandata/CatalogueLists.h"
#include "fandata/CoefficientTables.h"
#include "fandata/CurveColors.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Language.h"
#include "platform/ConfigFile.h"
#include "platform/ConfigMaps.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/ProfileKeys.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <exception>
#include <utility>

namespace {

// Said when a stored language is not in the language tables.
constexpr int kTextLanguageNotHeld = 190722;

// A folder value followed directly by a file name, as the folder settings
// (which end with a separator) are used.
QString InFolder(const QString& folder, const QString& file) {
    // Only a forward slash counts as a trailing separator: "data" and "data/" both give "data/"
    // plus the file, and an empty folder gives the bare file name.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + file;
    return folder + u'/' + file;
}

} // namespace

bool CTARVIKApp::LoadStartupData() {
    // No document is active yet; StartCounterClients later reads this pointer to tell whether the
    // main window is without a document.
    m_pActiveDoc = nullptr;
    if (!LoadMainConfig(*this, Folders(), MessageFn()))
        return false;

    // Also stored in g_cfgNumbers, where RunUpdateCheckStep reads it back, so its -1 default there
    // applies only when this step has not run.
    const int32_t company = ConfigAtoi(g_cfgStrings.value(QStringLiteral("COMPANY")));
    m_nBranch = company; // the cloud's branch once its connection is done
    g_cfgNumbers[QStringLiteral("COMPANY")] = company;

    if (!StartOnlineServices())
        return false;

    using namespace ProfileKeys;
    if (Profile(kExcelType) == kExcelType.DefaultLiteral())
        SetProfile(kExcelType, 0);
    SetProfile(kUpdateType, 1);
    // The shared folder gets its default only when nothing is stored for it.
    if (kSharedFolder.Stored(m_pSettings.get()).isEmpty())
        SetProfile(kSharedFolder, kSharedFolder.Default());

    // The update check runs with the cloud's steps, once the user is read.

    if (CheckVersions(applicationFilePath(), kSharedFolder.Key(), false) < 0)
        return false;
    // Versions compare number by number: as text "1.10" would sort below "1.9".
    const QString dbVer = Profile(kDbVersion);
    // The stored update version is the higher of the two, so a prices database behind the
    // program's database version records the program's one. Equal versions keep the database's
    // text.
    SetProfile(kUpdatePricesVersion, CompareVersions(m_strVerDbPrezzi, dbVer) < 0 ? dbVer : m_strVerDbPrezzi);
    SetProfile(kUpdateMachinesVersion,
               CompareVersions(m_strVerDbMacchine, dbVer) < 0 ? dbVer : m_strVerDbMacchine);

    const QString shared = kSharedFolder.GetPath(*m_pSettings);
    {
        QFile prices(InFolder(shared, QString::fromLatin1(DatabaseFiles::kPrices)));
        // Opening only probes that the prices file can be read; the file closes at the end of the
        // block. OpenDatabases opens the prices connection only when kPrices holds the 1 stored
        // here.
        const int on = prices.open(QIODevice::ReadOnly) ? 1 : 0;
        SetProfile(kPrices, on);
        SetProfile(kOfferPrintPrices, on);
        SetProfile(kOfferPrices, on);
    }

    const QString installation = Profile(kInstallationFolder);
    // Only a value still equal to the default is replaced, so a folder set by the user stays.
    if (Profile(kPdfFolder) == kPdfFolder.Default())
        SetProfile(kPdfFolder, installation + QStringLiteral("\\PDF\\"));
    if (Profile(kXmlFolder) == kXmlFolder.Default())
        SetProfile(kXmlFolder, installation + QStringLiteral("\\XML\\"));
    QString report = kReportFolder.Stored(m_pSettings.get());
    if (report.isEmpty()) {
        report = kReportFolder.Default();
        SetProfile(kReportFolder, report);
    }
    m_strReportPath = m_pSettings->ResolvePath(report);
    m_strBmpPath = kPictureFolder.GetPath(*m_pSettings);

    auto ensureUserName = [this] {
        if (Profile(kUserName).isEmpty())
            SetProfile(kUserName, QString::fromLatin1(kUserNameWhenEmpty));
    };
    // Fills an empty language option with kLanguageWhenEmpty and returns what is then stored,
    // which the global language strings take.
    auto languageName = [this](const TextOption& option) {
        if (Profile(option).isEmpty())
            SetProfile(option, QString::fromLatin1(kLanguageWhenEmpty));
        return Profile(option);
    };
    ensureUserName();
    g_strLanguage = languageName(kLanguage);
    g_strPrintLanguage = languageName(kPrintLanguage);
    for (const TextOption& option : {kOfferPosition, kOfferReference, kOfferCustomer})
        if (Profile(option).isEmpty())
            SetProfile(option, QString());
    ensureUserName();

    if (!OpenDatabases())
        return false;

    // Must follow OpenDatabases, since the held languages come from connection 5, and precede the
    // table opens below so they open with held names.
    const QStringList unheld = KeepHeldLanguages();
    // Qt's own dialogs and the number fields follow the interface language.
    InterfaceLanguage::Install(g_strLanguage);
    g_langUI.Open(g_strLanguage, &m_aConn[5]);
    g_langPrint.Open(g_strPrintLanguage, &m_aConn[5]);
    for (const QString& name : unheld)
        ShowMessageTo(m_pMessages, TextOrEnglish(&g_langUI, kTextLanguageNotHeld,
                                                 "The language \"%1\" is not in the language tables: the "
                                                 "program uses %2.")
                                       .arg(name, g_strLanguage));

    // Set before LoadCoefficientTables, which reads through m_pConnMacchine.
    m_pConnLanguage = &m_aConn[5];
    m_pConnMacchine = &m_aConn[1];
    LoadCoefficientTables();

    // The text is handed over as a function, so it is looked up in the interface language only
    // when the loader calls it.
    LoadFanDataWorkbook(shared, MessageFn(), [] { return g_langUI.GetText(9502); });
    m_curveColors.Load(*m_pSettings);
    return true;
}

// Each stored interface or print language missing from the language database is reported once and
// replaced, in the global and the profile, by kLanguageWhenEmpty when held, else by the first held
// name. Example: with held {A, B} and both languages "C", both become "A" and "C" is returned
// once.
QStringList CTARVIKApp::KeepHeldLanguages() {
    using namespace ProfileKeys;
    QStringList held;
    for (const CatalogueLists::Item& language : CatalogueLists::Languages(&m_aConn[5]))
        held << language.text;
    // An empty table leaves both languages as they are and reports nothing.
    if (held.isEmpty())
        return {};
    const QString fallback = held.contains(QLatin1String(kLanguageWhenEmpty))
                                 ? QString::fromLatin1(kLanguageWhenEmpty)
                                 : held.front();
    QStringList unheld;
    for (auto [option, name] :
         {std::pair{&kLanguage, &g_strLanguage}, std::pair{&kPrintLanguage, &g_strPrintLanguage}}) {
        if (held.contains(*name))
            continue;
        if (!unheld.contains(*name))
            unheld << *name;
        *name = fallback;
        SetProfile(*option, fallback);
    }
    return unheld;
}

// Opens the machines connection (required, and reported by name on failure), the prices connection
// when its option is on, then the language connection. A std::exception from any of them shows one
// general message.
bool CTARVIKApp::OpenDatabases() {
    // A failure here ends the start-up: running on without the databases
    // would leave every later step (languages, tables, selections) broken.
    try {
        const QString shared = ProfileKeys::kSharedFolder.GetPath(*m_pSettings);
        QString machines = ProfileKeys::kMachinesFolder.GetPath(*m_pSettings, shared);
        // An empty machines folder setting falls back to the shared folder.
        if (machines.isEmpty())
            machines = shared;

        const QString machinesFile = QString::fromLatin1(DatabaseFiles::kMachines);
        if (!m_aConn[1].Open(InFolder(machines, machinesFile), m_strPswMacchine, QString(), QString(),
                             false)) {
            ShowMessageTo(m_pMessages, QFormat("unable to open %s. Program stops execution",
                                               qUtf8Printable(machinesFile)));
            return false;
        }
        if (Profile(ProfileKeys::kPrices) != 0) {
            const QString prices = ProfileKeys::kPricesFolder.GetPath(*m_pSettings, machines);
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

// Gathers the update check's input and runs it with the environment's service and launcher, or
// with defaults made on first need and kept for later calls.
void CTARVIKApp::RunUpdateCheckStep() {
    UpdateCheckInput input;
    // IdUtente is -1 when no cloud user was read. Then a profile test value other than its default
    // literal decides, else -1.
    if (m_userInfo.IdUtente != -1)
        input.updateType = static_cast<int16_t>(m_userInfo.UpdateType);
    else if (const int test = Profile(ProfileKeys::kUpdateTest);
             test != ProfileKeys::kUpdateTest.DefaultLiteral())
        input.updateType = static_cast<int16_t>(test);
    else
        input.updateType = -1;
    input.keyTest = Profile(ProfileKeys::kKeyTest);
    input.noCloud = g_bNoCloud;
    input.company = static_cast<int32_t>(g_cfgNumbers.value(QStringLiteral("COMPANY"), -1));
    const double brand = g_cfgNumbers.value(QStringLiteral("CFGBRAND"), 0);
    // A positive configured brand wins: 12 gives 12, while 0 or an absent key falls back to
    // m_nBrandId.
    input.brandId = brand > 0 ? static_cast<int32_t>(brand) : m_nBrandId;
    input.manufacturer = m_strManufacturer;
    input.language = Profile(ProfileKeys::kLanguage);
    input.updaterProgram = QDir(applicationDirPath()).filePath(QString::fromLatin1(kUpdaterProgram));

    if (!m_env.updateService && !m_pDefaultUpdateService)
        m_pDefaultUpdateService = std::make_unique<NoUpdateService>();
    if (!m_env.updaterLauncher && !m_pDefaultLauncher)
        m_pDefaultLauncher = std::make_unique<ProcessUpdaterLauncher>();
    UpdateService& service = m_env.updateService ? *m_env.updateService : *m_pDefaultUpdateService;
    UpdaterLauncher& launcher = m_env.updaterLauncher ? *m_env.updaterLauncher : *m_pDefaultLauncher;
    RunUpdateCheck(input, service, *m_pPrompts, m_pMessages, launcher);
}

// Returns -20 when the program version is empty and -1 when the databases cannot be read, which
// also clears the local database versions. Otherwise it returns 0, and with fourParts the
// databases are not read at all.
int16_t CTARVIKApp::CheckVersions(const QString& programFile, const QString& sharedFolderKey,
                                  bool fourParts) {
    // Cleared first so an early return leaves no version from an earlier call.
    m_strVerDbMacchine.clear();
    m_strVerDbPrezzi.clear();
    m_strVerExe.clear();

    CModuleVersion version;
    version.GetFileVersionInfo(programFile);
    m_strVerExe = version.VersionText(fourParts);
    // Empty only when the path is empty or the build-time text holds no number.
    if (m_strVerExe.isEmpty()) {
        ShowMessageTo(m_pMessages, QStringLiteral("Warning: Version database is empty."),
                      QStringLiteral("VERSION CHECKING"));
        return -20;
    }
    if (fourParts)
        return 0;

    // The passwords are copied in before the reader opens the databases.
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
