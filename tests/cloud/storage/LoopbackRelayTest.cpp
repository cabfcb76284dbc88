#include "LoopbackRelay.h"
#include "Emulator.h"
#include "LoopbackSocket.h"

#include <poll.h>

#include <string>
#include <vector>

// The relay the cloud schedules take down and bring back must pass on every
// connection it accepts, whatever else it holds open: a relay that stops
// passing bytes looks to the client like a silent service.
namespace {

// A connection to the port; -1 when refused.
int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = LoopbackAddress(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The status line of the reply to a plain request, or empty when none came
// within the wait (a bound for a failure, far above a loaded machine's time).
std::string StatusLine(int port) {
    const int fd = Connect(port);
    if (fd < 0)
        return {};
    const std::string request = "GET /devstoreaccount1?comp=list HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Connection: close\r\n\r\n";
    std::string reply;
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        pollfd p{fd, POLLIN, 0};
        while (reply.find("\r\n") == std::string::npos && ::poll(&p, 1, 30000) > 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return reply.substr(0, reply.find("\r\n"));
}

TEST(LoopbackRelayTest, PassesEachConnectionWhileOthersWaitIdle) {
    REQUIRE_EMULATOR();
    LoopbackRelay relay(Emulator::Get().blobPort);
    ASSERT_TRUE(relay.Up());
    // Connections that send nothing (a client's kept-alive ones) stay open
    // around every new connection, and the relay comes back once.
    std::vector<int> idle;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 12; ++i) {
            if (i % 3 == 0)
                idle.push_back(Connect(relay.Port()));
            EXPECT_EQ(StatusLine(relay.Port()).rfind("HTTP/1.1 ", 0), 0u)
                << "round " << round << ", request " << i;
        }
        relay.Down();
        EXPECT_EQ(Connect(relay.Port()), -1) << "a relay that is down refuses";
        ASSERT_TRUE(relay.Up());
    }
    for (const int fd : idle)
        ::close(fd);
}

} // namespace
