/*
 * A loopback TCP forwarder for tests. The constructor finds a free port once by binding port 0 and
 * reading the number back. Up binds that same port again and starts a worker thread; for each
 * client it accepts, the worker dials the target port and copies bytes both ways in one poll loop.
 * Down raises a stop flag and joins the worker, which closes every socket, so new clients are
 * refused until the next Up. While the relay is down, ListenOn lets another listener take the
 * port.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A loopback port that passes every connection on to a target port while it
// is up; while it is down nobody listens there, so a client is refused at
// once, as by a service that is away.
class LoopbackRelay {
public:
    // The port is chosen here and then released, so it stays the same across every Up and Down; if
    // binding it later fails, Up returns false.
    explicit LoopbackRelay(int targetPort) : m_target(targetPort) {
        const int fd = Listen(0);
        sockaddr_in a{};
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
        ::close(fd);
    }
    // Joining here keeps the worker from outliving the fields it reads.
    ~LoopbackRelay() { Down(); }
    int Port() const { return m_port; }
    // A socket listening on that loopback port (0: a free one), or -1.
    static int ListenOn(int port) { return Listen(port); }

    // Returns true without rebinding while the worker runs. m_stop is cleared before the thread
    // starts, or a stop left over from the last Down would end the new Run at once.
    bool Up() {
        if (m_thread.joinable())
            return true;
        m_listen = Listen(m_port);
        if (m_listen < 0)
            return false;
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
        return true;
    }
    // The join waits about one 20 ms poll period plus any copy in progress; after it, Run has
    // closed the listener.
    void Down() {
        if (!m_thread.joinable())
            return;
        m_stop = true;
        m_thread.join();
    }

private:
    // SO_REUSEADDR lets Up bind the relay's port again right after Down closed it.
    static int Listen(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    int Dial() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(m_target));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // Accepts and shuttles bytes until stopped; then every socket is closed.
    void Run() {
        std::vector<std::pair<int, int>> pairs; // client, service
        while (!m_stop) {
            // Layout: index 0 is the listener, then pair i's client at 1+2i and service at 2+2i.
            // With two pairs there are five entries, and pair 1's service is at index 4.
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const auto& [c, s] : pairs) {
                fds.push_back({c, POLLIN, 0});
                fds.push_back({s, POLLIN, 0});
            }
            // The 20 ms timeout bounds how long a Down waits for m_stop to be seen.
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int c = ::accept(m_listen, nullptr, nullptr);
                // A client whose target cannot be dialled is closed at once, so it sees the
                // connection end instead of hanging.
                const int s = c >= 0 ? Dial() : -1;
                if (s >= 0)
                    pairs.push_back({c, s});
                else if (c >= 0)
                    ::close(c);
            }
            std::vector<std::pair<int, int>> open;
            for (size_t i = 0; i < pairs.size(); ++i) {
                const auto [c, s] = pairs[i];
                // A pair survives only if both directions pass; when either side ends or fails,
                // both sockets are closed, so the client sees the service's close.
                bool alive = Pass(fds[1 + 2 * i], c, s) && Pass(fds[2 + 2 * i], s, c);
                if (alive)
                    open.push_back(pairs[i]);
                else {
                    ::close(c);
                    ::close(s);
                }
            }
            pairs.swap(open);
        }
        for (const auto& [c, s] : pairs) {
            ::close(c);
            ::close(s);
        }
        ::close(m_listen);
        m_listen = -1;
    }
    // Returns true when nothing is ready. POLLHUP and POLLERR also trigger a read, which then
    // returns 0 or fails and drops the pair. Each call reads up to 16384 bytes; a 20000-byte burst
    // takes two turns of the loop.
    static bool Pass(const pollfd& p, int from, int to) {
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
            return true;
        char buf[16384];
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n <= 0)
            return false;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buf + done, static_cast<size_t>(n - done));
            if (w <= 0)
                return false;
            done += w;
        }
        return true;
    }

    int m_target;
    int m_port = 0;
    int m_listen = -1;
    // Atomic because Down writes it on the caller's thread while Run reads it on the worker.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
