/*
 * Runs a loopback HTTP server on its own thread that gives every request one fixed status and JSON
 * body or, when silent, reads the request and leaves the connection open and unanswered. The
 * constructor binds port 0 so the system picks a free port, which Port() reports, and then starts
 * Loop(). Loop records each request line under the mutex that Requests() also takes. It polls with
 * a short wait, so the destructor's stop flag ends it quickly. If bind or listen fails, no thread
 * starts and Port() stays 0.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-purpose HTTP server on loopback for client tests: answers every
// request with a set status and body, or (silent) reads it and never
// answers. Records each request line. Stops by itself when destroyed.
class TinyHttpServer {
public:
    TinyHttpServer(int status, std::string body, bool silent = false)
        : m_status(status), m_body(std::move(body)), m_silent(silent) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Loop(); });
    }
    ~TinyHttpServer() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    int Port() const { return m_port; }
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Loop() {
        std::vector<int> held;
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            // The 50 ms poll bounds how long the destructor waits after setting m_stop; a timeout
            // or poll error just goes back to check the flag.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buf[4096];
            // Reads until the blank line that ends the headers, 64 KiB, two seconds of quiet or a
            // closed peer; a request body after the headers is not awaited.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 2000) <= 0)
                    break;
                const ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Keeps the text before the first CRLF, e.g. "GET /x HTTP/1.1"; with no CRLF the
                // whole read is kept, and a connection that sent nothing records an empty string.
                m_requests.push_back(request.substr(0, request.find("\r\n")));
            }
            if (m_silent) {
                // Silent clients stay open until the loop ends, so the peer sees a live connection
                // that never answers.
                held.push_back(client);
                continue;
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(m_status) + " X\r\nContent-Type: application/json\r\n"
                                      "Content-Length: " + std::to_string(m_body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + m_body;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
        for (int fd : held)
            ::close(fd);
    }

    int m_status;
    std::string m_body;
    bool m_silent;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};
