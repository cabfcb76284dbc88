#pragma once

#include <QString>

// Whether an endpoint may be spoken to in plain http: only an http address
// whose host, once the URL is parsed, is this machine ("localhost" or a
// loopback address, e.g. the storage emulator). A host that merely begins
// like one ("127.0.0.1.example.com") is another machine.
bool IsLoopbackHttpEndpoint(const QString& endpoint);
