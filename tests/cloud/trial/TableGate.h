#pragma once

#include "LoopbackRelay.h"

#include <poll.h>

#include <stop_token>
#include <string>
#include <thread>
#include <vector>

// One loopback port in front of a service, in one of three states: up (every
// connection is passed on), down (nobody listens: a client is refused at
// once) or silent (connections are accepted and read, and never answered, as
// on a network that swallows the replies).
class TableGate {
public:
    enum class State { Up, Down, Silent };

    explicit TableGate(int targetPort) : m_relay(targetPort) {}
    ~TableGate() { StopSilence(); }
    TableGate(const TableGate&) = delete;
    TableGate& operator=(const TableGate&) = delete;

    int Port() const { return m_relay.Port(); }
    State Current() const { return m_state; }

    bool Set(State state) {
        if (state == m_state)
            return true;
        m_relay.Down();
        StopSilence();
        m_state = State::Down;
        if (state == State::Up && !m_relay.Up())
            return false;
        if (state == State::Silent && !StartSilence())
            return false;
        m_state = state;
        return true;
    }

    static const char* Name(State state) {
        switch (state) {
        case State::Up:
            return "up";
        case State::Down:
            return "down";
        case State::Silent:
            return "silent";
        }
        return "?";
    }
    static bool Parse(const std::string& text, State& out) {
        for (State s : {State::Up, State::Down, State::Silent})
            if (text == Name(s)) {
                out = s;
                return true;
            }
        return false;
    }

private:
    bool StartSilence() {
        const int fd = LoopbackRelay::ListenOn(Port());
        if (fd < 0)
            return false;
        m_silence = std::jthread([this, fd](std::stop_token stop) { Swallow(fd, stop); });
        return true;
    }
    // The swallowing thread is asked to stop and joined.
    void StopSilence() { m_silence = std::jthread(); }
    // Accepts, reads and discards; every connection stays open until the
    // state changes.
    void Swallow(int listenFd, const std::stop_token& stop) {
        std::vector<pollfd> fds{{listenFd, POLLIN, 0}};
        char buffer[16384];
        while (!stop.stop_requested()) {
            if (::poll(fds.data(), fds.size(), 50) <= 0)
                continue;
            for (size_t i = 1; i < fds.size(); ++i)
                if (fds[i].fd >= 0 && fds[i].revents && ::read(fds[i].fd, buffer, sizeof buffer) <= 0) {
                    ::close(fds[i].fd); // the client gave up
                    fds[i].fd = -1;     // poll passes over it
                }
            if (fds[0].revents & POLLIN) {
                const int c = ::accept(listenFd, nullptr, nullptr);
                if (c >= 0)
                    fds.push_back({c, POLLIN, 0});
            }
        }
        for (const pollfd& p : fds)
            if (p.fd >= 0)
                ::close(p.fd);
    }

    LoopbackRelay m_relay;
    State m_state = State::Down;
    std::jthread m_silence;
};
