/*
 * Keeps a list of cloud keys in an INI file in the given folder, which several runs of the program
 * share. Add and Remove each take a separate change lock, read the list again, edit it and write
 * it back only when it changed; Read takes no lock.
 */
#include "frame/KeptReleases.h"

#include <QDir>
#include <QLockFile>
#include <QSettings>

namespace {

const QString kKeys = QStringLiteral("Releases/keys");
// Another run changing the file at the same moment is waited for this long.
constexpr int kLockWaitMs = 2000;

} // namespace

QString KeptReleases::FilePath() const {
    return QDir(m_strFolder).filePath(QStringLiteral("cloud-releases.ini"));
}

QString KeptReleases::ChangeLockPath() const {
    // Not "<file>.lock": QSettings takes that one itself while it writes.
    return QDir(m_strFolder).filePath(QStringLiteral("cloud-releases.changing"));
}

QStringList KeptReleases::Read() const {
    QSettings s(FilePath(), QSettings::IniFormat);
    return s.value(kKeys).toStringList();
}

void KeptReleases::Write(const QStringList& keys) const {
    QSettings s(FilePath(), QSettings::IniFormat);
    // An empty list removes the entry instead of storing an empty value. sync writes the change
    // out before Add or Remove lets go of the change lock.
    if (keys.isEmpty())
        s.remove(kKeys);
    else
        s.setValue(kKeys, keys);
    s.sync();
}

void KeptReleases::Add(const QString& key) {
    // The folder may not exist yet at the first Add; Remove never creates it.
    QDir().mkpath(m_strFolder);
    QLockFile lock(ChangeLockPath());
    lock.tryLock(kLockWaitMs);
    QStringList keys = Read();
    if (!keys.contains(key)) {
        keys << key;
        Write(keys);
    }
}

void KeptReleases::Remove(const QStringList& gone) {
    if (gone.isEmpty())
        return;
    QLockFile lock(ChangeLockPath());
    lock.tryLock(kLockWaitMs);
    QStringList keys = Read();
    const qsizetype before = keys.size();
    for (const QString& key : gone)
        keys.removeAll(key);
    if (keys.size() != before)
        Write(keys);
}
