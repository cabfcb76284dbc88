#pragma once

#include "cloud/BlobClient.h"

// The blob client as the program uses it: secure transport with TLS 1.2 at
// least.
class MyBlob : public BlobClient {
public:
    MyBlob();
};
