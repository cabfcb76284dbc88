#include "cloud/StatusLog.h"

#include "cloud/CloudEndpoint.h"
#include "cloud/MyTable.h"
#include "platform/Format.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <algorithm>
#include <ctime>

namespace {

// An event whose key another event has takes the next millisecond, this many
// times at most.
constexpr int kStatusKeyTries = 20;
// The service's answer to an insert whose keys another row has.
constexpr int kRowTaken = 409;

struct tm UtcParts(const QDateTime& t) {
    struct tm utc {};
    utc.tm_year = t.date().year() - 1900;
    utc.tm_mon = t.date().month() - 1;
    utc.tm_mday = t.date().day();
    utc.tm_hour = t.time().hour();
    utc.tm_min = t.time().minute();
    utc.tm_sec = t.time().second();
    return utc;
}

} // namespace

QString StatusRowKey(const RemoteStatusInfo& s, const struct tm& utc, int ms) {
    return QFormat("%s%04d%04d-%04d-%02d-%02dT%02d:%02d:%02d.%03d", s.eventCode.toUtf8().constData(),
                   s.projectNumber, s.year, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                   utc.tm_min, utc.tm_sec, ms)
        .left(199);
}

StatusTime StatusTime::At(const QDateTime& when) {
    StatusTime t;
    t.utc = when.toUTC();
    t.local = t.utc.toOffsetFromUtc(t.utc.toLocalTime().offsetFromUtc());
    return t;
}

StatusTime StatusTime::Now() {
    return At(QDateTime::currentDateTimeUtc());
}

bool WriteStatusLog(const StatusLogAccount& a, const RemoteStatusInfo& s, const StatusTime& when) {
    if (!a.available || a.branchId.isEmpty())
        return false;
    // One time limit for the whole write: each request gets what is left.
    const QDeadlineTimer deadline(
        std::min<qint64>(CloudTimings::kSilentLimitMs, qint64(a.timeoutSeconds) * 1000));
    MyTable table(a.account, a.key);
    if (!a.tableEndpoint.isEmpty()) {
        table.SetEndpoint(a.tableEndpoint);
        table.SetSecureTransport(!IsLoopbackHttpEndpoint(a.tableEndpoint));
    }
    if (table.SetTableName(QStringLiteral("STATUSIDREMOTEOFFER")) != 0)
        return false;
    for (int later = 0; later < kStatusKeyTries; ++later) {
        const QDateTime stamp = when.utc.addMSecs(later);
        table.NewEntity(a.branchId, StatusRowKey(s, UtcParts(stamp), stamp.time().msec()));
        if (table.SetInt("idunivoco", s.projectNumber) || table.SetInt("idutente", s.userId) ||
            table.SetString("nomeutente", s.userName) || table.SetString("riferimento", s.reference) ||
            table.SetString("cliente", s.label) ||
            table.AddProperty(QStringLiteral("msgdate"), QStringLiteral("Edm.DateTime"),
                              CloudDateText(when.utc)) ||
            table.AddProperty(QStringLiteral("msglocaldate"), QStringLiteral("Edm.DateTime"),
                              CloudDateText(when.local)) ||
            table.SetInt("status", s.status) || table.SetString("messaggio", s.message))
            return false;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        table.SetTimeLimitMs(left);
        // The row is inserted only where no event is: another event's row
        // (409) is never written over.
        const int err = table.InsertWrittenEntity();
        if (err != kRowTaken)
            return err == 0;
    }
    return false;
}

void StatusLogThreads::Post(const StatusLogAccount& account, const RemoteStatusInfo& status, bool join) {
    // The thread gets copies: it never reads the manager. The moment is
    // taken here, on the caller's thread (see StatusTime).
    const StatusTime now = StatusTime::Now();
    std::promise<void> finished;
    const std::shared_future<void> done = finished.get_future().share();
    std::thread t([account, status, now, finished = std::move(finished)]() mutable {
        WriteStatusLog(account, status, now);
        finished.set_value();
    });
    if (join &&
        done.wait_for(std::chrono::milliseconds(CloudTimings::kSilentLimitMs)) == std::future_status::ready) {
        t.join();
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Threads that have ended are reaped here, so a long run keeps only the
    // few still writing.
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        if (it->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            it->thread.join();
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
    m_threads.push_back({std::move(t), done});
}

void StatusLogThreads::JoinAll() {
    std::vector<Running> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_threads);
    }
    for (Running& r : threads)
        if (r.thread.joinable())
            r.thread.join();
}

size_t StatusLogThreads::Pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads.size();
}
