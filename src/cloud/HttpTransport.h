#pragma once

#include "cloud/CloudTimings.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <functional>

// One blocking HTTP client over a libcurl easy handle. An object is used by
// one thread at a time (the handle is not shared); every request has exact
// connect and total time limits, speaks only http and https, follows no
// redirect, and asks TLS 1.2 or later with the peer certificate verified.
class HttpTransport {
public:
    // Error codes of failures below HTTP (a reply with any status is not one).
    // The texts of the first three carry the phrases callers look for.
    static constexpr int kErrHostNotFound = 11001; // "Host not found"
    static constexpr int kErrTimedOut = 10060;     // "Connection timed out"
    static constexpr int kErrRefused = 10061;      // "Connection refused"
    static constexpr int kErrOtherBase = 1000;     // 1000 + libcurl's code
    static constexpr int kErrReplyTooLarge = 1999; // reply larger than the cap
    static constexpr int kErrAborted = 1998;       // stopped through the abort flag

    struct Request {
        QByteArray method = "GET";
        QByteArray url;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };

    struct Response {
        int errorCode = 0;                            // 0 when an HTTP reply arrived
        QString errorText;                            // set with errorCode
        long status = 0;                              // HTTP status of the reply
        QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
        QByteArray body;                              // unless a sink took it
        QByteArray Header(const QByteArray& lowerName) const;
        bool Ok() const { return errorCode == 0 && status >= 200 && status < 300; }
    };

    // Receives the body of a successful (2xx) reply piece by piece; false
    // aborts the transfer.
    using BodySink = std::function<bool(const char* data, size_t size)>;

    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Time limits in milliseconds: for the connection, and for the whole
    // request including the connection. Both are the cloud's request limit
    // until set.
    void SetTimeouts(long connectMs, long totalMs);
    long TotalTimeoutMs() const { return m_totalMs; }
    // A request on which nothing moved for this long (the connection, or no
    // byte either way since the last one) is given up as timed out; 0 leaves
    // only the limits above.
    void SetStallTimeout(long ms) { m_stallMs = ms > 0 ? ms : 0; }
    // TLS 1.2 is the floor; true raises it to TLS 1.3.
    void SetTls13Minimum(bool on) { m_tls13 = on; }
    // Bodies kept in memory (replies without a sink, error bodies) stop here.
    void SetMaxBodyBytes(qint64 bytes) { m_maxBody = bytes; }
    // Every request on a connection of its own: a request that changes state
    // on the server must never be sent twice, and libcurl silently resends
    // on a kept-alive connection that turns out to be closed.
    void SetFreshConnection(bool on) { m_fresh = on; }
    // While the flag is set, a running request stops within a fraction of a
    // second (another thread sets it, e.g. at shut-down).
    void SetAbortFlag(const std::atomic<bool>* flag) { m_abort = flag; }

    Response Perform(const Request& request, const BodySink& sink = {});

private:
    void* m_curl = nullptr;
    long m_connectMs = CloudTimings::kRequestLimitMs;
    long m_totalMs = CloudTimings::kRequestLimitMs;
    long m_stallMs = 0;
    bool m_tls13 = false;
    bool m_fresh = false;
    const std::atomic<bool>* m_abort = nullptr;
    qint64 m_maxBody = qint64(64) * 1024 * 1024;
};
