#pragma once

#include "cloud/StorageClientBase.h"

#include <QString>
#include <vector>

// A client of the Azure Blob service REST interface (Shared Key): Put, Get
// and Delete Blob of block blobs in one container, with the file on disk
// named by LocalFile; Create and Delete Container besides.
class BlobClient : public StorageClientBase {
public:
    BlobClient();

    // Container names: 3 to 63 lower-case letters, digits and single hyphens
    // between them.
    int SetContainer(const QString& name);
    const QString& Container() const { return m_strContainer; }
    void SetLocalFile(const QString& path) { m_strLocalFile = path; }
    const QString& LocalFile() const { return m_strLocalFile; }
    // Off: GetBlob refuses to replace an existing local file.
    void SetOverwrite(bool on) { m_bOverwrite = on; }
    bool Overwrite() const { return m_bOverwrite; }

    // Uploads the local file as a block blob (replacing one of that name).
    int PutBlob(const QString& blobName);
    // Downloads into the local file; the file is replaced only when the whole
    // blob has arrived.
    int GetBlob(const QString& blobName);
    int DeleteBlob(const QString& blobName);

    // Names of the container's blobs (one page of up to 5000).
    int ListBlobs(std::vector<QString>& names);

    int CreateContainer();
    int DeleteContainer();

    // Blobs above this are not uploaded in one request.
    static constexpr qint64 kMaxPutBytes = qint64(256) * 1024 * 1024;

private:
    int Send(const QByteArray& method, const QString& blobName,
             const QList<QPair<QByteArray, QByteArray>>& query, QList<QPair<QByteArray, QByteArray>> headers,
             const QByteArray& body, HttpTransport::Response& reply,
             const HttpTransport::BodySink& sink = {});
    int CheckBlobName(const QString& blobName);

    QString m_strContainer;
    QString m_strLocalFile;
    bool m_bOverwrite = false;
};
