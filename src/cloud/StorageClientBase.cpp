/*
 * Holds what the table and blob clients share: the account, the decoded access key, the transport
 * settings, base-URL construction and the last-error state. Config applies named settings to the
 * HTTP transport, and ServiceBase turns the account or the explicit endpoint into the base URL
 * that requests start from. Results flow through Succeed, Fail and FailFrom. Succeed clears the
 * code, text and service code. Fail sets the code and text and clears the service code. FailFrom
 * also fills in the service's own error code.
 */
#include "cloud/StorageClientBase.h"

#include "cloud/StorageError.h"

#include <QStringList>
#include <QUrl>

StorageClientBase::StorageClientBase(const char* service) : m_service(service) {}

void StorageClientBase::SetAccessKey(const QString& base64Key) {
    // The key is stored decoded. An empty text leaves no key, so HasAccessKey returns false.
    m_key = QByteArray::fromBase64(base64Key.trimmed().toLatin1());
}

int StorageClientBase::Config(const QString& setting) {
    // The setting is split at the first "=", and a setting without one has an empty value. For
    // example, " Timeout = 30 " gives name "Timeout" and value "30".
    const qsizetype eq = setting.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? setting : setting.left(eq)).trimmed();
    const QString value = eq < 0 ? QString() : setting.mid(eq + 1).trimmed();
    if (name.compare(QLatin1String("SSLEnabledProtocols"), Qt::CaseInsensitive) == 0) {
        // Only TLS 1.2 and 1.3 are offered; the lowest one named is the floor.
        bool tls12 = false, tls13 = false;
        // Any unknown entry fails the whole setting before the transport is changed.
        for (const QString& p : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString v = p.trimmed();
            if (v.compare(QLatin1String("TLS1.2"), Qt::CaseInsensitive) == 0)
                tls12 = true;
            else if (v.compare(QLatin1String("TLS1.3"), Qt::CaseInsensitive) == 0)
                tls13 = true;
            else
                return Fail(kErrBadValue, QStringLiteral("Protocol not offered: %1").arg(v));
        }
        if (!tls12 && !tls13)
            return Fail(kErrBadValue, QStringLiteral("No protocol named"));
        // TLS1.3 named alone raises the floor to 1.3. Any list that includes TLS1.2, such as
        // "TLS1.3,TLS1.2", keeps 1.2 as the floor.
        m_http.SetTls13Minimum(!tls12);
        return Succeed();
    }
    if (name.compare(QLatin1String("Timeout"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int seconds = value.toInt(&ok);
        // The accepted range is 1 to 86400 seconds. For example, 30 sets both the connect limit
        // and the total limit to 30000 ms.
        if (!ok || seconds <= 0 || seconds > 86400)
            return Fail(kErrBadValue, QStringLiteral("Invalid timeout: %1").arg(value));
        m_http.SetTimeouts(seconds * 1000L, seconds * 1000L);
        return Succeed();
    }
    if (name.compare(QLatin1String("StallTimeout"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int seconds = value.toInt(&ok);
        if (!ok || seconds < 0 || seconds > 86400)
            return Fail(kErrBadValue, QStringLiteral("Invalid stall timeout: %1").arg(value));
        m_http.SetStallTimeout(seconds * 1000L);
        return Succeed();
    }
    if (name.compare(QLatin1String("Endpoint"), Qt::CaseInsensitive) == 0) {
        // The endpoint is stored without checks. It is validated only when ServiceBase builds a
        // URL from it.
        SetEndpoint(value);
        return Succeed();
    }
    return Fail(kErrUnknownSetting, QStringLiteral("Unknown setting: %1").arg(name));
}

int StorageClientBase::ServiceBase(QByteArray& base) {
    // An account is required even when an explicit endpoint is set.
    if (m_strAccount.isEmpty())
        return Fail(kErrNoAccount, QStringLiteral("No storage account is set"));
    if (m_strEndpoint.isEmpty()) {
        base = QStringLiteral("%1://%2.%3.core.windows.net")
                   .arg(m_bSecure ? QStringLiteral("https") : QStringLiteral("http"), m_strAccount,
                        QLatin1String(m_service))
                   .toUtf8();
        return 0;
    }
    const QUrl url(m_strEndpoint, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return Fail(kErrBadValue, QStringLiteral("Invalid endpoint"));
    // A loopback http endpoint needs SetSecureTransport(false) first, which is what WriteStatusLog
    // does.
    if (m_bSecure && scheme != QLatin1String("https"))
        return Fail(kErrInsecureEndpoint,
                    QStringLiteral("Secure transport is on but the endpoint is not https"));
    base = url.toEncoded(QUrl::StripTrailingSlash | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return 0;
}

QByteArray StorageClientBase::PathOf(const QByteArray& url) {
    const qsizetype scheme = url.indexOf("://");
    const qsizetype slash = url.indexOf('/', scheme < 0 ? 0 : scheme + 3);
    return slash < 0 ? QByteArray() : url.mid(slash);
}

int StorageClientBase::Succeed() {
    m_nError = 0;
    m_strError.clear();
    m_strServiceCode.clear();
    return 0;
}

int StorageClientBase::Fail(int code, const QString& text) {
    m_nError = code;
    m_strError = text;
    m_strServiceCode.clear();
    return code;
}

int StorageClientBase::FailFrom(const HttpTransport::Response& r) {
    // A failure below HTTP keeps the transport's own code and text and carries no service code.
    if (r.errorCode != 0)
        return Fail(r.errorCode, r.errorText);
    const QByteArray codeHeader = r.Header("x-ms-error-code");
    const int code = Fail(static_cast<int>(r.status), StorageError::Text(r.body, codeHeader, r.status));
    const StorageError e = StorageError::FromBody(r.body);
    // The service code is set after Fail because Fail clears it. The code in the body is
    // preferred, and the x-ms-error-code header is the fallback.
    m_strServiceCode = e.code.isEmpty() ? QString::fromUtf8(codeHeader) : e.code;
    return code;
}
