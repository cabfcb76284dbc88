#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>

// Shared Key signatures of the Azure Storage REST interface. The key is the
// account's base64 access key, already decoded; it never leaves this code.
namespace SharedKey {

// The x-ms-date form: "Wed, 16 Dec 2026 14:01:46 GMT".
QByteArray HttpDate(const QDateTime& utc);

// Table service: VERB, Content-MD5, Content-Type, date, then the
// canonicalized resource "/account/path" (plus "?comp=" when present).
QByteArray TableStringToSign(const QByteArray& verb, const QByteArray& contentType, const QByteArray& date,
                             const QByteArray& canonicalizedResource);

// Blob service: the twelve standard headers, the x-ms- headers sorted by
// name, then "/account/path" and each query parameter as "\nname:value".
// Headers are given as sent (any case); the query as decoded name/value pairs.
QByteArray BlobStringToSign(const QByteArray& verb, const QList<QPair<QByteArray, QByteArray>>& headers,
                            const QByteArray& accountPath, const QList<QPair<QByteArray, QByteArray>>& query);

// base64(HMAC-SHA256(key, stringToSign)).
QByteArray Signature(const QByteArray& key, const QByteArray& stringToSign);

} // namespace SharedKey
