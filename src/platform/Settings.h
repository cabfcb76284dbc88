#pragma once

#include <QString>
#include <memory>

class QSettings;

// The program's profile settings (what the registry key held on Windows):
// an INI file <config root>/<registry key>/Brisanto.conf with the sections
// "Options", "Settings", "Path" and "Selvadon". Section and key names are
// compared without regard to letter case, as the registry does; a value
// written under another case replaces the stored one in place.
class Settings {
public:
    // configRoot holds one folder per registry key (the user's config folder
    // in the program, a temporary folder in tests); dataFolder is the folder
    // against which relative paths resolve.
    Settings(const QString& configRoot, const QString& dataFolder,
             const QString& registryKey = QStringLiteral("Selvadon"));
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The user's config folder (~/.config).
    static QString DefaultConfigRoot();
    // The program's data folder: the folder above bin/ where the program runs
    // (it holds ARCHIVI/, report/, BMP/). Needs a QCoreApplication.
    static QString DefaultDataFolder();

    // A brand file may rename the key; later reads and writes use the new file.
    void SetRegistryKey(const QString& registryKey);
    QString RegistryKey() const { return m_registryKey; }
    QString FilePath() const;
    QString DataFolder() const { return m_dataFolder; }

    int GetProfileInt(const QString& section, const QString& key, int defaultValue) const;
    QString GetProfileString(const QString& section, const QString& key,
                             const QString& defaultValue = QString()) const;
    bool WriteProfileInt(const QString& section, const QString& key, int value);
    bool WriteProfileString(const QString& section, const QString& key, const QString& value);

    // A folder or file setting whose value (or default) may be a relative
    // Windows-style path such as ".\\ARCHIVI\\": resolved against the data
    // folder, with forward slashes, keeping a trailing separator.
    QString GetProfilePath(const QString& section, const QString& key, const QString& defaultValue) const;
    QString ResolvePath(const QString& path) const;

private:
    // The stored "section/key" name matching section and key in any case;
    // empty when there is none.
    QString FindStoredName(const QString& section, const QString& key) const;
    QString StoredSectionName(const QString& section) const;

    QString m_configRoot;
    QString m_dataFolder;
    QString m_registryKey;
    std::unique_ptr<QSettings> m_settings;
};
