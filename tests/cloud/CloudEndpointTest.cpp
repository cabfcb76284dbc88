#include "cloud/CloudEndpoint.h"

#include <gtest/gtest.h>

namespace {

// Plain http is for this machine only, decided on the parsed host.
TEST(CloudEndpoint, PlainHttpOnlyForAHostOfThisMachine) {
    struct Case {
        const char* endpoint;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:10002/devstoreaccount1", true},
        {"http://127.0.0.2:10002/devstoreaccount1", true},
        {"http://localhost:10002/devstoreaccount1", true},
        {"HTTP://LocalHost/devstoreaccount1", true},
        {"http://[::1]:10002/devstoreaccount1", true},
        {"  http://127.0.0.1:10002/a  ", true},
        // Hosts that only begin like this machine.
        {"http://127.0.0.1.example.com/devstoreaccount1", false},
        {"http://localhost.example.com/devstoreaccount1", false},
        {"http://localhostevil.com/devstoreaccount1", false},
        {"http://[::1].example.com/a", false},
        // A user part that looks like this machine names another host.
        {"http://127.0.0.1@storage.example.com/a", false},
        {"http://localhost:80@storage.example.com/a", false},
        // Not plain http at all, or nothing to parse.
        {"https://127.0.0.1:10002/devstoreaccount1", false},
        {"ftp://127.0.0.1/a", false},
        {"http://storage.example.com/a", false},
        {"http://128.0.0.1/a", false},
        {"", false},
        {"127.0.0.1:10002", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLoopbackHttpEndpoint(QString::fromLatin1(c.endpoint)), c.loopback) << c.endpoint;
}

} // namespace
