/*
 * Runs the start-up configuration. LoadBrandConfig decrypts an optional brand file with the pass
 * phrase the config holds, parses its text, and writes the brand logo and icon into a private
 * temporary folder. ApplyBrandOverrides copies non-empty brand values over the defaults and makes
 * the brand pass phrase the main file's pass phrase. LoadMainConfig decrypts and parses the file
 * named by m_strCfgFileName with m_strCfgPassPhrase, so brand values only take effect when it runs
 * after ApplyBrandOverrides. A failed decryption stops start-up with a message; unreadable text
 * only leaves the defaults in place.
 */
#include "platform/StartupConfig.h"

#include "platform/ConfigFile.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

const QString kBrandKey = QStringLiteral("CFGBRAND");

// With no message function set, the text is simply not shown, and the caller still gets its false
// result.
void ShowMessage(const ConfigMessageFn& message, const char* text) {
    if (message)
        message(QString::fromUtf8(text), QString::fromUtf8(kConfigCaption));
}

// Returns false if either creating the folder or restricting it to the owner fails.
bool MakePrivateFolder(const QString& path) {
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The manufacturer name becomes one folder name under the temporary folder;
// a name that would step out of it (separators, "." or "..") is not used.
QString SafeFolderName(const QString& name) {
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/') ||
        name.contains(u'\\') || name.contains(QChar(0)))
        return QString();
    return name;
}

// Absolute names are used as they are; relative ones are placed in the folder.
QString InFolder(const QString& folder, const QString& name) {
    if (QFileInfo(name).isAbsolute())
        return name;
    return QDir(folder).filePath(name);
}

// A key the brand text did not define gives an empty string.
QString BrandString(const char* key) {
    return g_cfgStrings.value(QString::fromLatin1(key));
}

// A wrong pass phrase or a damaged file decrypts to bytes that are no text:
// such a file holds no usable keys, so the program goes on with its defaults
// after one warning. Neither the pass phrase nor the bytes are logged.
bool ParseUsableConfig(QByteArrayView plain, const QString& fileName) {
    if (!LooksLikeConfigText(plain)) {
        qWarning("The configuration file %s holds no readable settings (wrong pass phrase or damaged "
                 "file); the defaults stay in use.",
                 qUtf8Printable(QDir::toNativeSeparators(fileName)));
        return false;
    }
    ParseConfigText(plain);
    return true;
}

} // namespace

// When the platform has no Windows-1252 codec, Latin-1 is used instead. The two agree except in
// the 0x80–0x9F range.
QByteArray PassPhraseBytes(const QString& passPhrase) {
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return passPhrase.toLatin1();
    return encoder.encode(passPhrase);
}

bool LoadBrandConfig(StartupConfig& config, const ConfigFolders& folders, const ConfigMessageFn& message) {
    // Brand keys from an earlier load are removed so that they cannot leak into this one.
    g_cfgStrings.clear();

    config.m_strTempPath = QDir(folders.tempRoot).filePath(QStringLiteral("Morvina")) + u'/';
    MakePrivateFolder(config.m_strTempPath);

    QFile brand(QDir(folders.programDir).filePath(QStringLiteral("fanbrand.cfg")));
    // Without a brand file, CFGBRAND is set to 0 so that ApplyBrandOverrides keeps the defaults.
    // The temporary folder then gets no manufacturer subfolder.
    if (!brand.open(QIODevice::ReadOnly)) {
        g_cfgNumbers[kBrandKey] = 0;
        return true;
    }
    brand.close();

    QByteArray plain;
    if (!DecryptConfigFile(brand.fileName(), config.m_strCfgPassPhrase, plain)) {
        ShowMessage(message, "Brand configuration file not valid.\nProgram stops now.");
        return false;
    }
    // Unreadable brand text also sets CFGBRAND to 0, so none of its strings replace defaults.
    if (!ParseUsableConfig(plain, brand.fileName()))
        g_cfgNumbers[kBrandKey] = 0; // no brand overrides
    // The decrypted text is overwritten once it has been parsed.
    plain.fill('\0');

    // An empty or refused manufacturer name appends only a separator, so the pictures land in the
    // base temporary folder.
    config.m_strTempPath += SafeFolderName(BrandString("CFGBRAND_MANUFACTURER")) + u'/';
    MakePrivateFolder(config.m_strTempPath);

    // The logo and icon are pictures other components load from disk; they go
    // into the private folder. A missing one is no failure.
    const QDir data(folders.dataDir);
    // The results are not checked: a missing logo or icon leaves start-up going.
    DecryptConfigFileTo(data.filePath(QStringLiteral("BMP/logobrand.cmp")),
                        config.m_strTempPath + QStringLiteral("logo.jpg"), config.m_strCfgPassPhrase);
    DecryptConfigFileTo(data.filePath(QStringLiteral("icobrand.cmp")),
                        config.m_strTempPath + QStringLiteral("icobrand.ico"), config.m_strCfgPassPhrase);
    return true;
}

void ApplyBrandOverrides(StartupConfig& config) {
    QString regKey = QString::fromLatin1(ConfigDefaults::kRegKey);
    const auto brand = g_cfgNumbers.constFind(kBrandKey);
    // A missing CFGBRAND, or a value below 1, keeps every default.
    if (brand != g_cfgNumbers.constEnd() && *brand >= 1) {
        // An empty or absent brand value leaves the field as it was.
        auto replace = [](const char* key, auto apply) {
            const QString value = BrandString(key);
            if (!value.isEmpty())
                apply(value);
        };
        replace("CFGBRAND_REGKEY", [&](const QString& v) { regKey = v; });
        replace("CFGBRAND_ENCRYPTPWD",
                [&](const QString& v) { config.m_strBrandPassPhrase = PassPhraseBytes(v); });
        replace("CFGBRAND_NOMEFILECFG", [&](const QString& v) { config.m_strCfgFileName = v; });
        replace("CFGBRAND_MANUFACTURER", [&](const QString& v) { config.m_strManufacturer = v; });
        replace("CFGBRAND_PSWMAC", [&](const QString& v) { config.m_strPswMacchine = v; });
        replace("CFGBRAND_PSWPRZ", [&](const QString& v) { config.m_strPswPrezzi = v; });
    }
    // This runs whether or not a brand applied. Without a brand pass phrase, the main file keeps
    // the built-in one.
    config.m_strCfgPassPhrase = config.m_strBrandPassPhrase;
    config.m_strRegKey = regKey;
}

bool LoadMainConfig(const StartupConfig& config, const ConfigFolders& folders,
                    const ConfigMessageFn& message) {
    QByteArray plain;
    if (!DecryptConfigFile(InFolder(folders.dataDir, config.m_strCfgFileName), config.m_strCfgPassPhrase,
                           plain)) {
        ShowMessage(message, "Configuration file not valid.\nProgram stops now.");
        return false;
    }
    // The parse result is not needed: unreadable text has already been warned about, and the
    // defaults stay in use.
    ParseUsableConfig(plain, config.m_strCfgFileName);
    plain.fill('\0');
    return true;
}
