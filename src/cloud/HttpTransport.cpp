/*
 * Runs one HTTP request at a time on a libcurl easy handle made in the constructor. Perform resets
 * the handle and applies the object's limits. It points the header, body and progress callbacks at
 * a Transfer on its own stack, which carries the Response, sink, body cap, abort flag and stall
 * clock. The callbacks set flags there and return values that make libcurl stop. After
 * curl_easy_perform, Perform turns those flags, or libcurl's code, into one error code and text.
 */
#include "cloud/HttpTransport.h"

#include <algorithm>
#include <chrono>

#include <curl/curl.h>
#include <mutex>

namespace {

void GlobalInit() {
    static std::once_flag once;
    // libcurl's global set-up must run before the first handle and is not thread-safe, so it runs
    // once per process, whichever transport is built first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

// When the last byte moved either way, for the stall time.
struct Movement {
    curl_off_t received = 0;
    curl_off_t sent = 0;
    Clock::time_point at = Clock::now();
};

struct Transfer {
    HttpTransport::Response* response;
    const HttpTransport::BodySink* sink;
    CURL* curl;
    qint64 maxBody;
    const std::atomic<bool>* abort;
    long stallMs = 0;
    bool tooLarge = false;
    bool stalled = false;
    Movement moved{};
};

// Stops the transfer when asked to, or when no byte has moved either way for
// the stall time: the time counts from the last byte, so a request whose
// body went out at once and whose reply never comes is given up after the
// stall time, however fast its body went.
int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    // A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK; Perform
    // tells a stall from an abort by the stalled flag.
    auto* t = static_cast<Transfer*>(user);
    if (t->abort && t->abort->load())
        return 1;
    if (t->stallMs <= 0)
        return 0;
    const Clock::time_point now = Clock::now();
    // Any change in either byte count restarts the clock: with a stall time of 5000 ms and a body
    // sent by 200 ms, a silent server ends the request near 5200 ms.
    if (received != t->moved.received || sent != t->moved.sent) {
        t->moved = Movement{received, sent, now};
        return 0;
    }
    if (now - t->moved.at < std::chrono::milliseconds(t->stallMs))
        return 0;
    t->stalled = true;
    return 1;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    QByteArray line(data, static_cast<qsizetype>(n));
    if (line.startsWith("HTTP/")) {
        // A new reply (after 100 Continue, say): forget the earlier headers.
        t->response->headers.clear();
        return n;
    }
    // Each line arrives with its line ending, which trimmed drops; the blank line ending the
    // headers, and a line with nothing before its colon, are not kept.
    const qsizetype colon = line.indexOf(':');
    if (colon > 0)
        t->response->headers.push_back({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    long status = 0;
    // The status is read on each piece because a sink takes only bodies of 2xx replies; other
    // bodies are kept in the response for the caller to read.
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    if (t->sink && *t->sink && status >= 200 && status < 300)
        return (*t->sink)(data, n) ? n : 0;
    if (t->response->body.size() + static_cast<qint64>(n) > t->maxBody) {
        t->tooLarge = true;
        return 0;
    }
    t->response->body.append(data, static_cast<qsizetype>(n));
    return n;
}

void MapError(CURLcode code, const char* detail, HttpTransport::Response& r) {
    const QString more =
        detail && *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(code));
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        r.errorCode = HttpTransport::kErrHostNotFound;
        r.errorText = QStringLiteral("Host not found (%1)").arg(more);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        r.errorCode = HttpTransport::kErrTimedOut;
        r.errorText = QStringLiteral("Connection timed out (%1)").arg(more);
        break;
    case CURLE_COULDNT_CONNECT:
        r.errorCode = HttpTransport::kErrRefused;
        r.errorText = QStringLiteral("Connection refused (%1)").arg(more);
        break;
    default:
        r.errorCode = HttpTransport::kErrOtherBase + static_cast<int>(code);
        r.errorText = more;
        break;
    }
}

} // namespace

QByteArray HttpTransport::Response::Header(const QByteArray& lowerName) const {
    for (const auto& h : headers)
        if (h.first == lowerName)
            return h.second;
    return {};
}

HttpTransport::HttpTransport() {
    GlobalInit();
    m_curl = curl_easy_init();
}

HttpTransport::~HttpTransport() {
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

void HttpTransport::SetTimeouts(long connectMs, long totalMs) {
    // Both limits are at least 1 ms, since 0 would lift libcurl's limit, and the connect limit
    // never exceeds the total: (8000, 5000) gives 5000 for both.
    m_connectMs = connectMs > 0 ? connectMs : 1;
    m_totalMs = totalMs > 0 ? totalMs : 1;
    if (m_connectMs > m_totalMs)
        m_connectMs = m_totalMs;
}

HttpTransport::Response HttpTransport::Perform(const Request& request, const BodySink& sink) {
    Response r;
    auto* curl = static_cast<CURL*>(m_curl);
    if (!curl) {
        r.errorCode = kErrOtherBase + CURLE_FAILED_INIT;
        r.errorText = QStringLiteral("The HTTP client could not be created");
        return r;
    }
    // Clears every option of the previous request, including pointers into its locals, while the
    // handle keeps its open connections.
    curl_easy_reset(curl);
    char errbuf[CURL_ERROR_SIZE] = {};
    Transfer transfer{&r, &sink, curl, m_maxBody, m_abort, m_stallMs};
    if (m_abort && m_abort->load()) {
        r.errorCode = kErrAborted;
        r.errorText = QStringLiteral("The request was stopped");
        return r;
    }

    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // With a stall time set, the connection may not take longer than it either.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     m_stallMs > 0 ? std::min(m_connectMs, m_stallMs) : m_connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_totalMs);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, m_tls13 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    if (m_fresh) {
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }
    if (m_abort || m_stallMs > 0) {
        // The progress callback runs only when there is an abort flag or a stall time to watch.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    }

    const QByteArray method = request.method.toUpper();
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
        // The size is set so a body with zero bytes inside goes whole; POSTFIELDS does not copy,
        // so request.body must outlive curl_easy_perform.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
    }

    curl_slist* headers = nullptr;
    // No "Expect: 100-continue" round trip, and no default content type.
    headers = curl_slist_append(headers, "Expect:");
    bool hasContentType = false;
    for (const auto& h : request.headers) {
        if (h.first.compare("content-type", Qt::CaseInsensitive) == 0)
            hasContentType = true;
        // A header with an empty value is passed as "Name;", libcurl's form for sending it empty,
        // since "Name:" would remove the header.
        const QByteArray line = h.second.isEmpty() ? h.first + ";" : h.first + ": " + h.second;
        headers = curl_slist_append(headers, line.constData());
    }
    // Without this libcurl would add its form content type to any request with a body.
    if (!hasContentType && method != "GET" && method != "HEAD")
        headers = curl_slist_append(headers, "Content-Type:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(headers);
    // The handle must not keep pointers into this call's locals.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

    // Checked in this order because a stall and an abort both end through the progress callback,
    // and a cap overrun must not read as libcurl's write error; the first three branches clear any
    // partial body.
    if (code == CURLE_ABORTED_BY_CALLBACK && transfer.stalled) {
        r.errorCode = kErrTimedOut;
        r.errorText = QStringLiteral("Connection timed out (nothing moved for %1 ms)").arg(m_stallMs);
        r.body.clear();
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.errorCode = kErrAborted;
        r.errorText = QStringLiteral("The request was stopped");
        r.body.clear();
    } else if (transfer.tooLarge) {
        r.errorCode = kErrReplyTooLarge;
        r.errorText = QStringLiteral("The reply is larger than %1 bytes").arg(m_maxBody);
        r.body.clear();
    } else if (code != CURLE_OK) {
        MapError(code, errbuf, r);
    }
    return r;
}
