#pragma once

#include "platform/ConfigDefaults.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Shows a message to the user (text, caption); the application passes its
// message box, tests record the calls.
using ConfigMessageFn = std::function<void(const QString& text, const QString& caption)>;

// Where the start-up configuration steps look for their files.
struct ConfigFolders {
    QString programDir; // folder of the program file: holds fanbrand.cfg
    QString dataDir;    // working data folder: fan.cfg, icobrand.cmp, BMP/
    QString tempRoot;   // private per-run temporary folder (mode 0700), created by the caller
};

// The start-up values the configuration steps set. The application object
// holds one; the members keep the names the rest of the program uses.
struct StartupConfig {
    QString m_strTempPath; // ends with a '/'
    QByteArray m_strCfgPassPhrase = ConfigDefaults::kBuiltInPassPhrase;
    QByteArray m_strBrandPassPhrase = ConfigDefaults::kBuiltInPassPhrase;
    QString m_strCfgFileName = ConfigDefaults::kCfgFileName;
    QString m_strRegKey = ConfigDefaults::kRegKey;
    QString m_strManufacturer = ConfigDefaults::kManufacturer;
    QString m_strPswMacchine = ConfigDefaults::kPswMacchine;
    QString m_strPswPrezzi = ConfigDefaults::kPswPrezzi;
};

inline constexpr const char* kConfigCaption = "Brisanto";

// The brand step: decrypts and reads fanbrand.cfg (when there is one) and the
// brand logo and icon, and sets the temporary folder. False means start-up
// must end; the message has been shown.
bool LoadBrandConfig(StartupConfig& config, const ConfigFolders& folders, const ConfigMessageFn& message);

// Applies the brand file's replacements of the defaults (when "CFGBRAND" is at
// least 1), then makes the brand pass phrase the main file's pass phrase.
void ApplyBrandOverrides(StartupConfig& config);

// The main-configuration step: decrypts and reads the main configuration
// file. False means start-up must end; the message has been shown.
bool LoadMainConfig(const StartupConfig& config, const ConfigFolders& folders,
                    const ConfigMessageFn& message);

// The Windows-1252 bytes of a pass phrase, the form the maker's tools hashed.
QByteArray PassPhraseBytes(const QString& passPhrase);
