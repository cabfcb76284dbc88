#pragma once

#include "LoopbackSocket.h"

#include <poll.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP proxy on loopback in front of one port of the storage emulator that
// loses messages on request: the next requests of one HTTP method either
// never reach the service (the connection is closed at once), or reach it
// and lose the service's reply (the connection is closed when the reply
// comes, so the write has taken effect but the client never hears of it),
// or never reach it and are answered by the proxy with an HTTP error status
// (a service that refuses the request); or meet a silent network: the request
// is held (it never reaches the service) or its reply is (the write has taken
// effect), and the connection stays open and says nothing until the client
// gives up.
class LoopbackProxy {
public:
    enum class Loss { Request, Reply, Status, Silence, HeldReply };

    explicit LoopbackProxy(int upstreamPort) : m_upstream(upstreamPort) {
        m_fd = ListenOnLoopback(m_port, 16);
        if (m_port != 0)
            m_accept = std::thread([this] { AcceptLoop(); });
    }
    ~LoopbackProxy() {
        m_stop = true;
        if (m_accept.joinable())
            m_accept.join();
        std::vector<std::thread> relays;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            relays.swap(m_relays);
        }
        for (std::thread& t : relays)
            t.join();
        ::close(m_fd);
    }
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    int Port() const { return m_port; }
    // The emulator's address for this account through the proxy.
    std::string Endpoint(const char* account) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + account;
    }

    // The next `count` requests of the method ("POST", "MERGE", "GET") lose
    // their message, or meet silence.
    void LoseNext(const char* method, Loss loss, int count = 1) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_method = std::string(method) + " ";
        m_pathPart.clear();
        m_loss = loss;
        m_armed = count;
    }
    // The next `count` requests of the method whose request line contains
    // pathPart are answered with that HTTP status and never reach the service.
    void FailNext(const char* method, const char* pathPart, int status, int count = 1) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_method = std::string(method) + " ";
        m_pathPart = pathPart;
        m_loss = Loss::Status;
        m_status = status;
        m_armed = count;
    }
    // Nothing more is lost.
    void Disarm() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = 0;
    }
    // How many messages were lost so far.
    int Lost() const { return m_lost; }

private:
    void AcceptLoop() {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_relays.emplace_back([this, client] { Relay(client); });
        }
    }

    // Whether a request that begins with these bytes is to lose a message,
    // and which; counts it down.
    bool Take(const char* data, ssize_t n, Loss& loss) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_armed <= 0 || n < static_cast<ssize_t>(m_method.size()) ||
            std::string(data, m_method.size()) != m_method)
            return false;
        const std::string head(data, static_cast<size_t>(n));
        if (head.substr(0, head.find("\r\n")).find(m_pathPart) == std::string::npos)
            return false;
        --m_armed;
        ++m_lost;
        loss = m_loss;
        return true;
    }

    static bool SendAll(int fd, const char* data, ssize_t n) {
        while (n > 0) {
            const ssize_t sent = ::send(fd, data, static_cast<size_t>(n), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            n -= sent;
        }
        return true;
    }

    // Answers the request whose first bytes arrived in `data` with the armed
    // status; the rest of its body is read first so the client hears the
    // answer (the head of these small requests comes in one piece).
    void Refuse(int client, const char* data, ssize_t n) {
        const std::string head(data, static_cast<size_t>(n));
        const size_t end = head.find("\r\n\r\n");
        size_t want = end == std::string::npos ? 0 : end + 4;
        std::string lower = head.substr(0, want);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t length = lower.find("\r\ncontent-length:");
        if (length != std::string::npos)
            want += std::strtoul(lower.c_str() + length + 17, nullptr, 10);
        size_t have = static_cast<size_t>(n);
        char buffer[65536];
        while (have < want && !m_stop) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0)
                break;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            have += static_cast<size_t>(got);
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(m_status) +
                                  " Refused\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        SendAll(client, reply.data(), static_cast<ssize_t>(reply.size()));
    }

    // Says nothing on the connection until the client closes it (or the
    // proxy stops); whatever the client still sends is dropped.
    void HoldUntilClosed(int client) {
        char buffer[4096];
        while (!m_stop) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
                return;
        }
    }

    void Relay(int client) {
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = LoopbackAddress(m_upstream);
        if (::connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(server);
            ::close(client);
            return;
        }
        bool requestStart = true; // the next client bytes begin a request
        bool loseReply = false;
        bool holdReply = false;
        char buffer[65536];
        while (!m_stop) {
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(p, 2, 50) <= 0)
                continue;
            if (p[0].revents) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                Loss loss{};
                if (requestStart && Take(buffer, n, loss)) {
                    if (loss == Loss::Status)
                        Refuse(client, buffer, n);
                    if (loss == Loss::Silence) {
                        HoldUntilClosed(client);
                        break;
                    }
                    if (loss != Loss::Reply && loss != Loss::HeldReply)
                        break;
                    loseReply = true;
                    holdReply = loss == Loss::HeldReply;
                }
                requestStart = false;
                if (!SendAll(server, buffer, n))
                    break;
            }
            if (p[1].revents) {
                const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
                if (n > 0 && holdReply) {
                    HoldUntilClosed(client);
                    break;
                }
                if (n <= 0 || loseReply)
                    break; // a lost reply: the service has answered, the client hears nothing
                requestStart = true;
                if (!SendAll(client, buffer, n))
                    break;
            }
        }
        ::close(server);
        ::close(client);
    }

    int m_upstream;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_lost{0};
    std::mutex m_mutex;
    std::string m_method;
    std::string m_pathPart;
    int m_status = 500;
    Loss m_loss = Loss::Request;
    int m_armed = 0;
    std::thread m_accept;
    std::vector<std::thread> m_relays;
};
