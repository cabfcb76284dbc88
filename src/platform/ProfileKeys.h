#pragma once

#include "platform/ProfileOption.h"

#include <QString>
#include <array>

// Every value the program keeps in its profile settings, with its type and
// the default a read gives when it is missing. Section and key names are the
// Windows program's registry names (compared without regard to case). Code
// reads and writes a value only through these declarations.
namespace ProfileKeys {

// --- "Options": the user's identity and the cloud -------------------------
inline constexpr TextOption kUserName{"Options", "UserName"};
inline constexpr const char* kUserNameWhenEmpty = "User";      // written at start-up
inline constexpr IntOption kUserId{"Options", "IDUTENTE", -1}; // -1: no cloud user
inline constexpr TextOption kCompany{"Options", "Company"};
inline constexpr TextOption kUserEMail{"Options", "UserEMail"};
inline constexpr TextOption kAgency{"Options", "AGENZIA", "0000"};
inline constexpr IntOption kSeesAllAgencies{"Options", "OPSECT", 0}; // 1: every agency
inline constexpr IntOption kInternalUse{"Options", "USOINTERNO", 0}; // 10 or more: every agency
inline constexpr TextOption kInstallationGuid{"Options", "GUID"};
inline constexpr IntOption kNoCloud{"Options", "NOCLOUD", 0};               // only 1 switches the cloud off
inline constexpr TextOption kCloudPassPhrase{"Options", "CloudPassPhrase"}; // no built-in phrase
inline constexpr TextOption kCloudTableEndpoint{"Options", "CloudTableEndpoint"};
inline constexpr TextOption kCloudBlobEndpoint{"Options", "CloudBlobEndpoint"};
inline constexpr IntOption kCloudTimeout{"Options", "CloudTimeout", 60}; // seconds

// --- "Options": the project-number counter service ------------------------
inline constexpr TextOption kCounterAddress{
    "Options", "CounterAddress", "https://counter.brisanto.example/MorvinaCounterService.svc/rest/"};
inline constexpr IntOption kCounterTest{"Options", "TESTCONTATORE", 0};
inline constexpr IntOption kPollingClientId{"Options", "TESTPOLLING", 999};
// One-shot requests: back to 0 once the service has done them.
inline constexpr IntOption kAddNewCounter{"Options", "ADDNEWCOUNTER", 0};
inline constexpr IntOption kResetNewCounter{"Options", "RESETNEWCOUNTER", 0};

// --- "Options": start-up ---------------------------------------------------
inline constexpr IntOption kLogFile{"Options", "Logfile", 0};
inline constexpr IntOption kExcelType{"Options", "ExcelType", 99};    // 99: never set, 0 is written
inline constexpr IntOption kUpdateTest{"Options", "UpdateTest", 999}; // 999: absent
inline constexpr IntOption kKeyTest{"Options", "KEYTEST", 0};
inline constexpr IntOption kPrices{"Options", "Prezzi", 0}; // the prices database is there
inline constexpr TextOption kProvider{"Options", "Provider", "Microsoft.JET.OLEDB.4.0"};
inline constexpr TextOption kLanguage{"Options", "Language"};
inline constexpr TextOption kPrintLanguage{"Options", "StampaLang"};
inline constexpr const char* kLanguageWhenEmpty = "Italiano"; // written at start-up, for both
// Written at every start for the outside updater; read by nobody.
inline constexpr TextOption kRelease{"OPTIONS", "RELEASE"};
inline constexpr IntOption kVersionNumber{"OPTIONS", "VERSION", 0};

// --- "Options": preferences -------------------------------------------------
inline constexpr IntOption kSoundPressure{"Options", "SoundP", 0}; // 0 sound power, 1 sound pressure
inline constexpr IntOption kAWeighted{"Options", "DB", 0};         // 0 dB, 1 dB(A)
inline constexpr IntOption kShowRibbon{"Options", "SHOWRIBBON", 1};
// Display units chosen in the preferences: unit ids of the catalogue.
inline constexpr IntOption kPowerUnit{"Options", "POWERUM", 62};
inline constexpr IntOption kDensityUnit{"Options", "DENSITYUM", 108};
inline constexpr IntOption kForceUnit{"Options", "FORZAUM", 134};
inline constexpr IntOption kTorqueUnit{"Options", "TORQUEUM", 136};
inline constexpr IntOption kVelocityUnit{"Options", "SPEEDUM", 36};
inline constexpr IntOption kDistanceUnit{"Options", "DISTANCEUM", 138};
// Chart switches, in the order of the options dialog.
inline constexpr IntOption kChartPower{"Options", "GRAPHPOT", 1};
inline constexpr IntOption kChartStaticEfficiency{"Options", "GRAPHEFFSTA", 1};
inline constexpr IntOption kChartTotalEfficiency{"Options", "GRAPHEFFTOT", 1};
inline constexpr IntOption kChartSystemCurve{"Options", "GRAPHIMPIANTO", 0};
inline constexpr IntOption kChartDutyPoint{"Options", "GRAPHPUNTO", 1};
inline constexpr IntOption kChartTotalPressure{"Options", "GRAPHPRESSTOT", 0};
inline constexpr IntOption kChartStaticPressure{"Options", "GRAPHPRESSSTA", 1};
inline constexpr IntOption kChartNoise{"Options", "GRAPHNOISE", 1};
// The dynamic pressure is off until chosen, on the chart as in the dialog.
inline constexpr IntOption kChartDynamicPressure{"Options", "GRAPPRESSDYN", 0};
inline constexpr std::array<IntOption, 9> kChartSwitches = {
    kChartPower,         kChartStaticEfficiency, kChartTotalEfficiency, kChartSystemCurve,    kChartDutyPoint,
    kChartTotalPressure, kChartStaticPressure,   kChartNoise,           kChartDynamicPressure};
// Page margins of the reports.
inline constexpr IntOption kTopMargin{"Options", "TopMargin", 0};
inline constexpr IntOption kLeftMargin{"Options", "LeftMargin", 30};
inline constexpr IntOption kBottomMargin{"Options", "BottomMargin", 30};
inline constexpr IntOption kRightMargin{"Options", "RightMargin", 0};

// --- "Settings": versions, for the About box and the outside updater ------
inline constexpr TextOption kVersion{"Settings", "Version"};
inline constexpr TextOption kExeVersion{"Settings", "ExeVer"};
inline constexpr TextOption kDbVersion{"Settings", "DBVer"};
inline constexpr TextOption kUpdateExeVersion{"Settings", "UpdateExeVer"};
inline constexpr TextOption kUpdatePricesVersion{"Settings", "UpdatePrzVer"};
inline constexpr TextOption kUpdateMachinesVersion{"Settings", "UpdateMchVer"};
inline constexpr IntOption kUpdateType{"Settings", "Type", 0};

// --- "Settings": the look and the window ------------------------------------
inline constexpr IntOption kApplicationLook{"Settings", "ApplicationLook", 32840}; // a menu command
inline constexpr TextOption kQuickAccess{"Settings", "QuickAccess"};
inline constexpr TextOption kMdiTabs{"Settings", "MDITabs"}; // open files, one a line
inline constexpr TextOption kWindowGeometry{"Settings", "WindowGeometry"};
inline constexpr IntOption kWindowMaximized{"Settings", "WindowMaximized", 0};
// The splitters' states, one key each, in "Settings".
inline constexpr const char* kSplitterSection = "Settings";
inline constexpr const char* kFormSplitter = "FormSplitter";
inline constexpr const char* kResultsSplitter = "ResultsSplitter";
inline constexpr const char* kComparisonSplitter = "ComparisonSplitter";
// Curve colours: 1 once the built-in colours have been written.
inline constexpr IntOption kColorsWritten{"Settings", "VERCOLORE", 0};
// Colour i's components are "COLOR<i>r", "COLOR<i>g" and "COLOR<i>b".
inline constexpr const char* kColorSection = "Settings";
inline QString ColorKey(int index, char component) {
    return QStringLiteral("COLOR%1%2").arg(index).arg(QLatin1Char(component));
}

// --- "Path": folders ----------------------------------------------------------
inline constexpr TextOption kSharedFolder{"Path", "SharedMDBPath", ".\\ARCHIVI\\"};
// The machines' folder defaults to the shared folder, the prices' folder to
// the machines'.
inline constexpr TextOption kMachinesFolder{"Path", "FanMDBPath"};
inline constexpr TextOption kPricesFolder{"Path", "PrezziMDBPath"};
inline constexpr TextOption kInstallationFolder{"Path", "INSTALLATION", ".\\"};
inline constexpr TextOption kPdfFolder{"Path", "PDFPath", "999"}; // 999: never set
inline constexpr TextOption kXmlFolder{"Path", "XMLPath", "999"};
inline constexpr TextOption kReportFolder{"Path", "ReportPath", ".\\report\\"};
inline constexpr TextOption kPictureFolder{"Path", "bmppath", ".\\BMP\\"};
inline constexpr TextOption kDocumentFolder{"Path", "DocPath"};

// --- "Selvadon": values the Windows program kept for its offer module -------
inline constexpr TextOption kOfferPosition{"Selvadon", "POSIZIONE"};
inline constexpr TextOption kOfferReference{"Selvadon", "RIFERIMENTO"};
inline constexpr TextOption kOfferCustomer{"Selvadon", "CLIENTE"};
inline constexpr IntOption kOfferPrices{"Selvadon", "Prezzi", 0};
inline constexpr IntOption kOfferPrintPrices{"Selvadon", "StampaPrezzi", 0};

// --- "Recent File List": "File1" to "FileN", newest first -------------------
inline constexpr const char* kRecentFileSection = "Recent File List";
inline QString RecentFileKey(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace ProfileKeys
