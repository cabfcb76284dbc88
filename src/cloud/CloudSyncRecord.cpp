/*
 * Keeps a per-file record of the last cloud sync in an INI file beside the project file, in a
 * group named after the file: a SHA-256 hex checksum, etag, blob name, key and an uploadOver blob
 * name. Write stores a completed sync and clears uploadOver, WriteUploadOver sets only that name,
 * and ChangedSinceSync compares today's checksum with the recorded one.
 */
#include "cloud/CloudSyncRecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// All project files in one folder share this one record file; the group per file name keeps their
// entries apart.
QString RecordFile(const QString& localFile) {
    return QFileInfo(localFile).absoluteDir().filePath(QStringLiteral("cloud-sync.ini"));
}

// Group names are file names; QSettings keeps them as keys, so "/" never
// occurs and other characters are escaped by it.
QString Group(const QString& localFile) {
    return QFileInfo(localFile).fileName();
}

} // namespace

CloudSyncRecord CloudSyncRecord::Read(const QString& localFile) {
    QSettings s(RecordFile(localFile), QSettings::IniFormat);
    s.beginGroup(Group(localFile));
    CloudSyncRecord r;
    r.checksum = s.value(QStringLiteral("checksum")).toByteArray();
    r.etag = s.value(QStringLiteral("etag")).toString();
    r.blobName = s.value(QStringLiteral("blob")).toString();
    r.uploadOver = s.value(QStringLiteral("uploadOver")).toString();
    r.key = s.value(QStringLiteral("key")).toString();
    return r;
}

bool CloudSyncRecord::Write(const QString& localFile, const QString& etag, const QString& blobName,
                            const QString& key) {
    // If the file cannot be read, nothing is written and the call fails, so the record stays as it
    // was.
    const QByteArray sum = Checksum(localFile);
    if (sum.isEmpty())
        return false;
    QSettings s(RecordFile(localFile), QSettings::IniFormat);
    s.beginGroup(Group(localFile));
    s.setValue(QStringLiteral("checksum"), sum);
    s.setValue(QStringLiteral("etag"), etag);
    s.setValue(QStringLiteral("blob"), blobName);
    if (key.isEmpty())
        s.remove(QStringLiteral("key"));
    else
        s.setValue(QStringLiteral("key"), key);
    // A finished sync drops any uploadOver name left earlier by WriteUploadOver.
    s.remove(QStringLiteral("uploadOver"));
    s.endGroup();
    // The flush comes first so that status() reports whether the file was really written.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool CloudSyncRecord::WriteUploadOver(const QString& localFile, const QString& blobName) {
    QSettings s(RecordFile(localFile), QSettings::IniFormat);
    s.beginGroup(Group(localFile));
    s.setValue(QStringLiteral("uploadOver"), blobName);
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

QByteArray CloudSyncRecord::Checksum(const QString& localFile) {
    QFile f(localFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return hash.result().toHex();
}

bool CloudSyncRecord::ChangedSinceSync(const QString& localFile) {
    if (!QFileInfo::exists(localFile))
        return false;
    const QByteArray recorded = Read(localFile).checksum;
    // A missing recorded checksum counts as changed, and so does a file that cannot be read now,
    // because its empty checksum differs from the recorded one; a file that no longer exists
    // counts as unchanged.
    return recorded.isEmpty() || recorded != Checksum(localFile);
}
