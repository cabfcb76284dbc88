/*
 * Keeps the profile in an INI file, read and written through QSettings, with one file per registry
 * key under the config root. Every read and write first looks up the stored group and key without
 * regard to case, so a request for "options/x" finds a stored "Options/X". Each write is synced to
 * disk at once and reports whether QSettings met an error. Path settings are resolved against the
 * data folder by ResolvePath.
 */
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

const char* kFileName = "Brisanto.conf";

// Only drive-letter paths such as "C:/data" are matched here. After the slash conversion a UNC
// path starts with "/", so the other test keeps it.
bool IsWindowsAbsolute(const QString& p) {
    return p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter();
}

// A hand-edited value holding commas reads back as a list; it is one text here.
QString ValueText(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

} // namespace

Settings::Settings(const QString& configRoot, const QString& dataFolder, const QString& registryKey)
    : m_configRoot(configRoot), m_dataFolder(dataFolder) {
    // The file is opened through SetRegistryKey, so m_settings is never null once construction
    // ends.
    SetRegistryKey(registryKey);
}

Settings::~Settings() = default;

QString Settings::DefaultConfigRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Settings::DefaultDataFolder() {
    // For a program in /opt/app/bin, this gives /opt/app.
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.absolutePath();
}

void Settings::SetRegistryKey(const QString& registryKey) {
    // The old file's pending changes are written first, because the new QSettings points at
    // another file.
    if (m_settings)
        m_settings->sync();
    m_registryKey = registryKey;
    m_settings = std::make_unique<QSettings>(FilePath(), QSettings::IniFormat);
}

QString Settings::FilePath() const {
    return QDir(m_configRoot).filePath(m_registryKey + QLatin1Char('/') + QLatin1String(kFileName));
}

QString Settings::StoredSectionName(const QString& section) const {
    // The first group whose name matches in any case wins. An empty result tells the callers that
    // the section is absent.
    const QStringList groups = m_settings->childGroups();
    for (const QString& g : groups)
        if (g.compare(section, Qt::CaseInsensitive) == 0)
            return g;
    return QString();
}

QString Settings::FindStoredName(const QString& section, const QString& key) const {
    const QString group = StoredSectionName(section);
    if (group.isEmpty())
        return QString();
    // childKeys lists only the keys of the current group, so the group is entered and left around
    // the call.
    m_settings->beginGroup(group);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    for (const QString& k : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return group + QLatin1Char('/') + k;
    return QString();
}

int Settings::GetProfileInt(const QString& section, const QString& key, int defaultValue) const {
    const QString name = FindStoredName(section, key);
    if (name.isEmpty())
        return defaultValue;
    bool ok = false;
    // " 42 " reads as 42. "4x" or an empty value gives the default, as a missing key does.
    const int v = ValueText(m_settings->value(name)).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

QString Settings::GetProfileString(const QString& section, const QString& key,
                                   const QString& defaultValue) const {
    const QString name = FindStoredName(section, key);
    if (name.isEmpty())
        return defaultValue;
    return ValueText(m_settings->value(name));
}

bool Settings::WriteProfileInt(const QString& section, const QString& key, int value) {
    return WriteProfileString(section, key, QString::number(value));
}

bool Settings::WriteProfileString(const QString& section, const QString& key, const QString& value) {
    QString name = FindStoredName(section, key);
    // A new key goes into a stored section that matches in any case, or else into a new section
    // spelled as given. The key keeps the caller's spelling.
    if (name.isEmpty()) {
        QString group = StoredSectionName(section);
        if (group.isEmpty())
            group = section;
        name = group + QLatin1Char('/') + key;
    }
    m_settings->setValue(name, value);
    // Syncing makes the value reach the file now, so a failed write shows up in the returned
    // status.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString Settings::GetProfilePath(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    return ResolvePath(GetProfileString(section, key, defaultValue));
}

QString Settings::ResolvePath(const QString& path) const {
    if (path.isEmpty())
        return path;
    QString p = path;
    // Example: ".\ARCHIVI\" with data folder /opt/app becomes "./ARCHIVI/". cleanPath then gives
    // /opt/app/ARCHIVI, and the trailing slash recorded here is put back, giving
    // /opt/app/ARCHIVI/.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool trailing = p.endsWith(QLatin1Char('/'));
    if (p.startsWith(QLatin1Char('/')) || IsWindowsAbsolute(p))
        return p;
    // cleanPath drops "." and ".." parts and any trailing slash, which is why the trailing flag is
    // taken beforehand.
    QString resolved = QDir::cleanPath(QDir(m_dataFolder).absoluteFilePath(p));
    if (trailing && !resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}
