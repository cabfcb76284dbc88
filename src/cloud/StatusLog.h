#pragma once

#include "cloud/CloudTimings.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One status event of a project operation, written to STATUSIDREMOTEOFFER.
// Copied whole into the thread that writes it.
struct RemoteStatusInfo {
    QString eventCode;
    QString label; // the project's customer or the operation's label
    QString reference;
    QString userName;
    QString message;
    int32_t projectNumber = 0;
    int32_t userId = 0;
    int32_t status = 0;
    int32_t year = 0;
};

// What a status thread needs of the manager, copied when it starts: the
// thread never reads the manager, which may be busy on the owner's thread.
struct StatusLogAccount {
    QString account;
    QString key; // never logged or shown
    QString tableEndpoint;
    QString branchId;
    int timeoutSeconds = CloudTimings::kRequestLimitSeconds;
    bool available = false;
};

// When a status event happened: one moment as UTC and as the local
// wall-clock time. It is taken on the thread that posts the event, never on
// a status thread: a conversion to local time reads the C library's
// time-zone state, which is not safe from two threads at once, and the
// window's thread converts local times whenever it likes (file times, lock
// files). `local` carries a fixed offset from UTC, so reading its date and
// time touches no time-zone state.
struct StatusTime {
    QDateTime utc;
    QDateTime local;

    static StatusTime Now();
    // The moment `when` (any zone), with the local offset of that moment.
    static StatusTime At(const QDateTime& when);
};

// Writes one status event as a row of its own, stamped `when`. Two events
// never share a row: when another event has the key already (same code,
// project and millisecond: a lock right after a release of the same
// project), the next millisecond is taken. Status events
// are best effort: one write, all its requests together, ends after
// CloudTimings::kSilentLimitMs whatever the network does (or after the
// account's own time limit when that is shorter), and nobody waits for it any
// longer. True when written.
bool WriteStatusLog(const StatusLogAccount& account, const RemoteStatusInfo& status, const StatusTime& when);

// The row key of a status event: event code, project number, year and the
// UTC time of the write with milliseconds.
QString StatusRowKey(const RemoteStatusInfo& status, const struct tm& utc, int milliseconds);

// The status-event threads of the manager. A thread is either waited for at
// once (upload, lock; never longer than CloudTimings::kSilentLimitMs, then it runs
// on) or kept running; every thread still running is joined by JoinAll,
// which the manager's owner calls at shut-down, and by the destructor.
class StatusLogThreads {
public:
    StatusLogThreads() = default;
    ~StatusLogThreads() { JoinAll(); }
    StatusLogThreads(const StatusLogThreads&) = delete;
    StatusLogThreads& operator=(const StatusLogThreads&) = delete;

    // Starts a thread that writes the event, stamped now; join: wait for it
    // now, at most CloudTimings::kSilentLimitMs.
    void Post(const StatusLogAccount& account, const RemoteStatusInfo& status, bool join);
    void JoinAll();
    // Threads started and not yet joined (finished ones included).
    size_t Pending() const;

private:
    struct Running {
        std::thread thread;
        std::shared_future<void> done;
    };
    mutable std::mutex m_mutex;
    std::vector<Running> m_threads;
};
