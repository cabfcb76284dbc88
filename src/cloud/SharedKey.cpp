/*
 * Builds the exact texts that Azure Storage Shared Key authorization signs, for the table and blob
 * services, and signs them. A caller formats the date with HttpDate, builds the text with the
 * matching StringToSign function using the same date and headers it sends, then passes the text
 * and the decoded account key to Signature. A text that differs by one byte from what the service
 * rebuilds yields a rejected signature.
 */
#include "cloud/SharedKey.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <algorithm>
#include <map>

namespace SharedKey {

QByteArray HttpDate(const QDateTime& utc) {
    // The C locale keeps day and month names in English whatever the user's locale is. Any input
    // zone is first converted to UTC.
    return QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}

QByteArray TableStringToSign(const QByteArray& verb, const QByteArray& contentType, const QByteArray& date,
                             const QByteArray& canonicalizedResource) {
    // The Content-MD5 slot is always empty here, so an empty line sits between the verb and the
    // content type.
    return verb + "\n" + /* Content-MD5 */ "\n" + contentType + "\n" + date + "\n" + canonicalizedResource;
}

QByteArray BlobStringToSign(const QByteArray& verb, const QList<QPair<QByteArray, QByteArray>>& headers,
                            const QByteArray& accountPath,
                            const QList<QPair<QByteArray, QByteArray>>& query) {
    // Header names are matched without regard to case and the first match wins. A header that is
    // not sent contributes an empty line.
    auto header = [&](const char* name) -> QByteArray {
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second.trimmed();
        return {};
    };
    QByteArray length = header("Content-Length");
    // A zero length is signed as an empty line, the same as a missing Content-Length.
    if (length == "0")
        length.clear();
    QByteArray s = verb + "\n";
    s += header("Content-Encoding") + "\n";
    s += header("Content-Language") + "\n";
    s += length + "\n";
    s += header("Content-MD5") + "\n";
    s += header("Content-Type") + "\n";
    s += header("Date") + "\n";
    s += header("If-Modified-Since") + "\n";
    s += header("If-Match") + "\n";
    s += header("If-None-Match") + "\n";
    s += header("If-Unmodified-Since") + "\n";
    s += header("Range") + "\n";
    // The std::map keeps the lowercase x-ms- names sorted. If a name is repeated, the last value
    // wins.
    std::map<QByteArray, QByteArray> msHeaders;
    for (const auto& h : headers) {
        const QByteArray name = h.first.toLower().trimmed();
        if (name.startsWith("x-ms-"))
            msHeaders[name] = h.second.trimmed();
    }
    for (const auto& [name, value] : msHeaders)
        s += name + ":" + value + "\n";
    s += accountPath;
    // Parameters are grouped by lowercase name, and each name's values are sorted and joined with
    // commas. For example, restype=container and comp=list append
    // "\ncomp:list\nrestype:container".
    std::map<QByteArray, QList<QByteArray>> params;
    for (const auto& q : query)
        params[q.first.toLower()].append(q.second);
    for (auto& [name, values] : params) {
        std::sort(values.begin(), values.end());
        s += "\n" + name + ":" + values.join(',');
    }
    return s;
}

QByteArray Signature(const QByteArray& key, const QByteArray& stringToSign) {
    // This is an HMAC-SHA256 of the string under the key, encoded as base64.
    return QMessageAuthenticationCode::hash(stringToSign, key, QCryptographicHash::Sha256).toBase64();
}

} // namespace SharedKey
