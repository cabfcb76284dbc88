#pragma once

#include <QByteArray>
#include <QString>

// What a local project file was when it last matched its cloud copy: the
// file's checksum, the project's key and the entity's ETag and blob name at
// that upload or download. Kept in "cloud-sync.ini" beside the file, one group per file
// name, so a file changed since (a save during an outage) is told from one
// that only the cloud has moved on from.
struct CloudSyncRecord {
    QByteArray checksum; // SHA-256 of the file, hex
    QString etag;
    QString blobName;
    // The cloud revision the user chose to replace with this file ("upload
    // the local project" at a question), until an upload or a download
    // matches the file again: an upload that did not get through then is
    // retried over exactly that revision.
    QString uploadOver;

    // The revision an upload of the file replaces.
    const QString& UploadBase() const { return uploadOver.isEmpty() ? blobName : uploadOver; }
    QString key; // the project's cloud key; empty in records written before it was kept

    // The record of a file; empty when none was written.
    static CloudSyncRecord Read(const QString& localFile);
    // Records the file as it is now, matching the cloud copy named.
    static bool Write(const QString& localFile, const QString& etag, const QString& blobName,
                      const QString& key = QString());
    // Records the user's answer to upload the file over that revision.
    static bool WriteUploadOver(const QString& localFile, const QString& blobName);
    // Hex SHA-256 of a file; empty when it cannot be read.
    static QByteArray Checksum(const QString& localFile);
    // The file exists and is not what it was when it last matched the cloud
    // (a file that never matched counts as changed).
    static bool ChangedSinceSync(const QString& localFile);
};
