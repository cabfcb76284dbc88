#pragma once

#include "cloud/HttpTransport.h"

#include <QByteArray>
#include <QString>

// What the table and blob clients share: the account, its access key, secure
// transport, the fixed configuration settings, the last error and the HTTP
// client. Every operation returns 0 on success or an error code, and leaves
// the code and a text in LastErrorCode()/LastError() (cleared by success).
// The access key is kept decoded in memory only, never logged or shown.
class StorageClientBase {
public:
    // Codes of failures found before or after the HTTP exchange; an HTTP
    // error status is reported as its own number (403, 404, 409, ...) and
    // failures below HTTP with HttpTransport's codes.
    static constexpr int kErrUnknownSetting = 20001;
    static constexpr int kErrInvalidName = 20002;
    static constexpr int kErrInsecureEndpoint = 20003;
    static constexpr int kErrNoAccount = 20004;
    static constexpr int kErrBadReply = 20005;
    static constexpr int kErrFile = 20006;
    static constexpr int kErrIndex = 20007;
    static constexpr int kErrBadValue = 20008;

    static constexpr const char* kApiVersion = "2021-12-02";

    virtual ~StorageClientBase() = default;
    StorageClientBase(const StorageClientBase&) = delete;
    StorageClientBase& operator=(const StorageClientBase&) = delete;

    void SetAccount(const QString& account) { m_strAccount = account; }
    const QString& Account() const { return m_strAccount; }
    // The base64 access key as the portal shows it.
    void SetAccessKey(const QString& base64Key);
    bool HasAccessKey() const { return !m_key.isEmpty(); }
    // On: the default endpoint is https and an explicit endpoint must be https.
    void SetSecureTransport(bool on) { m_bSecure = on; }
    bool SecureTransport() const { return m_bSecure; }
    // Replaces the service address built from the account name, e.g.
    // "http://127.0.0.1:10002/devstoreaccount1" for the storage emulator
    // (path-style: the account is the first path segment).
    void SetEndpoint(const QString& baseUrl) { m_strEndpoint = baseUrl; }

    // One "Name=value" setting: "SSLEnabledProtocols=TLS1.2" (or TLS1.3, or
    // both), "Timeout=<seconds>" and "Endpoint=<url>"; subclasses add theirs.
    virtual int Config(const QString& setting);

    // Connect and total time limit of each request from now on.
    void SetTimeLimitMs(long ms) { m_http.SetTimeouts(ms, ms); }

    int LastErrorCode() const { return m_nError; }
    const QString& LastError() const { return m_strError; }
    // The service's own error code of the last failed reply ("BlobNotFound").
    const QString& LastServiceCode() const { return m_strServiceCode; }

protected:
    // service: "table" or "blob", the host label of the default endpoint.
    explicit StorageClientBase(const char* service);

    // Base URL without a trailing slash, or an error (code returned, text set).
    int ServiceBase(QByteArray& base);
    // The path part of the base URL ("" or "/devstoreaccount1").
    static QByteArray PathOf(const QByteArray& url);
    const QByteArray& Key() const { return m_key; }

    int Succeed();
    int Fail(int code, const QString& text);
    // A failed exchange: below HTTP or an HTTP error status.
    int FailFrom(const HttpTransport::Response& r);

    HttpTransport m_http;

private:
    const char* m_service;
    QString m_strAccount;
    QByteArray m_key;
    bool m_bSecure = false;
    QString m_strEndpoint;
    int m_nError = 0;
    QString m_strError;
    QString m_strServiceCode;
};
