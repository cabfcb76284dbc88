#pragma once

#include "LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on loopback that plays a script: each request takes the
// next scripted reply whose match text it contains (the last such reply
// repeats), which may come late, never (the connection is held open), or be
// a closed connection without a reply; or one reply for every request.
// Records each request line. Stops by itself when destroyed.
class ScriptedHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;     // wait before answering
        bool silent = false; // read the request, never answer
        bool drop = false;   // close the connection without a reply
        std::string match;   // only for requests whose line holds this text
        std::string headers; // more header lines, each ended by "\r\n"
    };

    static Reply Json(std::string body, int delayMs = 0) {
        Reply r;
        r.body = std::move(body);
        r.delayMs = delayMs;
        return r;
    }
    static Reply Status(int status, std::string body) {
        Reply r = Json(std::move(body));
        r.status = status;
        return r;
    }
    static Reply WithHeader(Reply r, const std::string& name, const std::string& value) {
        r.headers += name + ": " + value + "\r\n";
        return r;
    }
    static Reply For(std::string match, Reply r) {
        r.match = std::move(match);
        return r;
    }
    static Reply Silent() {
        Reply r;
        r.silent = true;
        return r;
    }
    static Reply Dropped() {
        Reply r;
        r.drop = true;
        return r;
    }

    // Answers every request alike: with status and body, or (silent) never.
    ScriptedHttpServer(int status, std::string body, bool silent = false)
        : ScriptedHttpServer({silent ? Silent() : Status(status, std::move(body))}) {}
    explicit ScriptedHttpServer(std::vector<Reply> script) : m_script(script.begin(), script.end()) {
        m_fd = ListenOnLoopback(m_port, 8);
        if (m_port != 0)
            m_thread = std::thread([this] { Loop(); });
    }
    ~ScriptedHttpServer() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    int Port() const { return m_port; }
    // The base address of a counter service on this server.
    std::string Base() const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/MorvinaCounterService.svc/rest/";
    }
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    Reply Next(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto matches = [&line](const Reply& r) {
            return r.match.empty() || line.find(r.match) != std::string::npos;
        };
        for (auto it = m_script.begin(); it != m_script.end(); ++it) {
            if (!matches(*it))
                continue;
            Reply r = *it;
            for (auto later = it + 1; later != m_script.end(); ++later)
                if (matches(*later)) {
                    m_script.erase(it);
                    break;
                }
            return r;
        }
        return Json("{}");
    }

    void Loop() {
        std::vector<int> held;
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buf[4096];
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 2000) <= 0)
                    break;
                const ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, static_cast<size_t>(n));
            }
            const std::string line = request.substr(0, request.find("\r\n"));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(line);
            }
            const Reply reply = Next(line);
            if (reply.silent) {
                held.push_back(client);
                continue;
            }
            if (reply.drop) {
                ::close(client);
                continue;
            }
            for (int waited = 0; waited < reply.delayMs && !m_stop; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                                     " X\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n" +
                                     reply.headers + "\r\n" + reply.body;
            ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
            ::close(client);
        }
        for (int fd : held)
            ::close(fd);
    }

    std::deque<Reply> m_script;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};
