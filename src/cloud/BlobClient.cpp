/*
 * Sends requests to a blob storage service over HTTP. Container and blob operations each check
 * their names, then go through Send, which builds the URL, adds the date and version headers,
 * signs the request with the account key and performs it. The container set by SetContainer, the
 * local file and the overwrite flag are shared state that the operations read. Each operation ends
 * in Succeed or in the error code of Fail or FailFrom.
 */
#include "cloud/BlobClient.h"

#include "cloud/SharedKey.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>

BlobClient::BlobClient() : StorageClientBase("blob") {}

// Accepts 3 to 63 characters of lower-case letters, digits and hyphens, beginning with a letter or
// digit, with each hyphen followed by one. "my-box" passes; "my--box", "ab-" and "ab" fail. A
// rejected name keeps the container set before.
int BlobClient::SetContainer(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[a-z0-9](?:[a-z0-9]|-(?=[a-z0-9])){2,62}$"));
    if (!re.match(name).hasMatch())
        return Fail(kErrInvalidName, QStringLiteral("Invalid container name: %1").arg(name));
    m_strContainer = name;
    return Succeed();
}

int BlobClient::CheckBlobName(const QString& blobName) {
    if (m_strContainer.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No container is set"));
    // A name is required and is limited to 1024 characters; 0 means it may be used.
    if (blobName.isEmpty() || blobName.size() > 1024)
        return Fail(kErrInvalidName, QStringLiteral("Invalid blob name"));
    return 0;
}

int BlobClient::Send(const QByteArray& method, const QString& blobName,
                     const QList<QPair<QByteArray, QByteArray>>& query,
                     QList<QPair<QByteArray, QByteArray>> headers, const QByteArray& body,
                     HttpTransport::Response& reply, const HttpTransport::BodySink& sink) {
    QByteArray base;
    if (const int err = ServiceBase(base))
        return err;
    // The blob name is percent-encoded with "/" kept, so a name like "a/b.txt" stays a path; the
    // container name is encoded whole.
    QByteArray path = "/" + QUrl::toPercentEncoding(m_strContainer);
    if (!blobName.isEmpty())
        path += "/" + QUrl::toPercentEncoding(blobName, "/");
    QByteArray url = base + path;
    if (!query.isEmpty()) {
        QByteArray q;
        for (const auto& p : query)
            q += (q.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(QString::fromUtf8(p.first)) + "=" +
                 QUrl::toPercentEncoding(QString::fromUtf8(p.second));
        url += "?" + q;
    }
    headers.push_back({"x-ms-date", SharedKey::HttpDate(QDateTime::currentDateTimeUtc())});
    headers.push_back({"x-ms-version", kApiVersion});
    // Content-Length is added for PUT only so that it enters the string to sign; it is dropped
    // again before the request is built.
    if (method == "PUT")
        headers.push_back({"Content-Length", QByteArray::number(body.size())});
    const QByteArray resource = "/" + Account().toUtf8() + PathOf(base) + path;
    // Authorization is appended after signing, so it is not part of what it signs.
    const QByteArray signature =
        SharedKey::Signature(Key(), SharedKey::BlobStringToSign(method, headers, resource, query));
    headers.push_back({"Authorization", "SharedKey " + Account().toUtf8() + ":" + signature});

    HttpTransport::Request request;
    request.method = method;
    request.url = url;
    request.body = body;
    // libcurl sets the length itself from the body.
    for (const auto& h : headers)
        if (h.first != "Content-Length")
            request.headers.append(h);
    reply = m_http.Perform(request, sink);
    if (!reply.Ok())
        return FailFrom(reply);
    return 0;
}

int BlobClient::PutBlob(const QString& blobName) {
    if (const int err = CheckBlobName(blobName))
        return err;
    QFile file(m_strLocalFile);
    if (m_strLocalFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Fail(kErrFile, QStringLiteral("Cannot read the local file %1").arg(m_strLocalFile));
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxPutBytes)
        return Fail(kErrFile, QStringLiteral("The local file is too large"));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fail(kErrFile, QStringLiteral("Cannot read the local file %1").arg(m_strLocalFile));
    HttpTransport::Response reply;
    if (const int err = Send("PUT", blobName, {},
                             {{"x-ms-blob-type", "BlockBlob"}, {"Content-Type", "application/octet-stream"}},
                             content, reply))
        return err;
    return Succeed();
}

int BlobClient::GetBlob(const QString& blobName) {
    if (const int err = CheckBlobName(blobName))
        return err;
    if (m_strLocalFile.isEmpty())
        return Fail(kErrFile, QStringLiteral("No local file is set"));
    if (!m_bOverwrite && QFileInfo::exists(m_strLocalFile))
        return Fail(kErrFile, QStringLiteral("The local file %1 exists").arg(m_strLocalFile));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // download leaves any existing file as it was.
    QSaveFile out(m_strLocalFile);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(kErrFile, QStringLiteral("Cannot write the local file %1").arg(m_strLocalFile));
    bool writeFailed = false;
    HttpTransport::Response reply;
    // The sink writes each received piece straight to the file and returns false on a short write.
    const int err = Send("GET", blobName, {}, {}, {}, reply, [&](const char* data, size_t size) {
        if (out.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            writeFailed = true;
            return false;
        }
        return true;
    });
    // The write failure is checked before err, so it is reported as a file error whatever Send
    // returned.
    if (writeFailed) {
        out.cancelWriting();
        return Fail(kErrFile, QStringLiteral("Cannot write the local file %1").arg(m_strLocalFile));
    }
    if (err) {
        out.cancelWriting();
        return err;
    }
    if (!out.commit())
        return Fail(kErrFile, QStringLiteral("Cannot write the local file %1").arg(m_strLocalFile));
    return Succeed();
}

int BlobClient::DeleteBlob(const QString& blobName) {
    if (const int err = CheckBlobName(blobName))
        return err;
    HttpTransport::Response reply;
    if (const int err = Send("DELETE", blobName, {}, {}, {}, reply))
        return err;
    return Succeed();
}

int BlobClient::ListBlobs(std::vector<QString>& names) {
    names.clear();
    if (m_strContainer.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No container is set"));
    HttpTransport::Response reply;
    if (const int err = Send("GET", {}, {{"comp", "list"}, {"restype", "container"}}, {}, {}, reply))
        return err;
    // Every element named Name in the reply, at any depth, is added. A malformed reply fails with
    // kErrBadReply and keeps the names read so far.
    QXmlStreamReader xml(reply.body);
    while (!xml.atEnd() && !xml.hasError())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Name"))
            names.push_back(xml.readElementText());
    if (xml.hasError())
        return Fail(kErrBadReply, QStringLiteral("Unreadable blob list"));
    return Succeed();
}

int BlobClient::CreateContainer() {
    if (m_strContainer.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No container is set"));
    HttpTransport::Response reply;
    // With no blob name the path is just the container, and the restype query makes the request
    // act on the container itself.
    if (const int err = Send("PUT", {}, {{"restype", "container"}}, {}, {}, reply))
        return err;
    return Succeed();
}

int BlobClient::DeleteContainer() {
    if (m_strContainer.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No container is set"));
    HttpTransport::Response reply;
    if (const int err = Send("DELETE", {}, {{"restype", "container"}}, {}, {}, reply))
        return err;
    return Succeed();
}
