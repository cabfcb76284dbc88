/*
 * Constructs the program's blob client with TLS 1.2 and secure transport.
 */
#include "cloud/MyBlob.h"

MyBlob::MyBlob() {
    Config(QStringLiteral("SSLEnabledProtocols=TLS1.2"));
    SetSecureTransport(true);
}
