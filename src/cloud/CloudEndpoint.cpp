#include "cloud/CloudEndpoint.h"

#include <QUrl>
#include <arpa/inet.h>
#include <cstring>

namespace {

// A numeric address of this machine: 127.0.0.0/8 or ::1.
bool IsLoopbackAddress(const QString& host) {
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.constData(), &v6) == 1 &&
           std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

} // namespace

bool IsLoopbackHttpEndpoint(const QString& endpoint) {
    const QUrl url(endpoint.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    // Lower case, and an IPv6 address without its brackets.
    const QString host = url.host();
    return host == QLatin1String("localhost") || IsLoopbackAddress(host);
}
