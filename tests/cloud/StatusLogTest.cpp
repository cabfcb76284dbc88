#include "CloudWaitBounds.h"
#include "ScriptedHttpServer.h"

#include "cloud/StatusLog.h"

#include <QElapsedTimer>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// The process in a zone with summer time, for one test.
class ZoneOfRome {
public:
    ZoneOfRome() : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ")) {
        qputenv("TZ", "Europe/Rome");
        tzset();
    }
    ~ZoneOfRome() {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_before;
};

// A status event's moment carries the local offset of that moment (summer
// time in Rome is UTC+2 from 01:00 UTC on the last Sunday of March to 01:00
// UTC on the last Sunday of October, UTC+1 otherwise), as a fixed offset: a
// status thread reads the date and time without converting anything.
TEST(StatusLog, AMomentCarriesTheLocalOffsetOfThatMoment) {
    const ZoneOfRome rome;
    struct Case {
        QDateTime when;
        QDateTime utc;
        QDate localDate;
        QTime localTime;
        int offsetSeconds;
    };
    const QDateTime lateJune(QDate(2025, 6, 30), QTime(22, 15, 7, 123), Qt::UTC);
    const QDateTime winter(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC);
    const QDateTime lastWinterSecond(QDate(2025, 3, 30), QTime(0, 59, 59), Qt::UTC);
    const QDateTime firstSummerSecond(QDate(2025, 3, 30), QTime(1, 0), Qt::UTC);
    const QDateTime afterSummer(QDate(2025, 10, 26), QTime(2, 30), Qt::OffsetFromUTC, 3600);
    const Case cases[] = {
        {lateJune, lateJune, QDate(2025, 7, 1), QTime(0, 15, 7, 123), 7200},
        {winter, winter, QDate(2025, 1, 15), QTime(13, 0), 3600},
        {lastWinterSecond, lastWinterSecond, QDate(2025, 3, 30), QTime(1, 59, 59), 3600},
        {firstSummerSecond, firstSummerSecond, QDate(2025, 3, 30), QTime(3, 0), 7200},
        // 01:30 UTC, half an hour after summer time ended.
        {afterSummer, QDateTime(QDate(2025, 10, 26), QTime(1, 30), Qt::UTC), QDate(2025, 10, 26),
         QTime(2, 30), 3600},
    };
    for (const Case& c : cases) {
        const StatusTime t = StatusTime::At(c.when);
        const std::string name = c.when.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(t.utc, c.utc) << name;
        EXPECT_EQ(t.utc.timeSpec(), Qt::UTC) << name;
        EXPECT_EQ(t.local.timeSpec(), Qt::OffsetFromUTC) << name;
        EXPECT_EQ(t.local.offsetFromUtc(), c.offsetSeconds) << name;
        EXPECT_EQ(t.local.date(), c.localDate) << name;
        EXPECT_EQ(t.local.time(), c.localTime) << name;
    }
}

// A status write on a network that takes the connection and never answers:
// the window's thread waits no longer than the one short limit for the whole
// write, however long the account's own request limit is.
TEST(StatusLog, ASilentNetworkHoldsTheCallerOnlyForTheShortLimit) {
    ScriptedHttpServer silent({ScriptedHttpServer::Silent()});
    StatusLogAccount account;
    account.account = QStringLiteral("devstoreaccount1");
    account.key = QStringLiteral("a2V5IG9mIHRoZSBzdGF0dXMgdGVzdA==");
    account.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(silent.Port());
    account.branchId = QStringLiteral("00012");
    account.timeoutSeconds = 30; // the get and the insert would wait a minute
    account.available = true;
    RemoteStatusInfo event;
    event.eventCode = QStringLiteral("010001");
    event.message = QStringLiteral("Lock of project 1/2025 failed.");

    // One short limit: far below the request's own limit, which a write held
    // by it would take.
    const qint64 bound = CloudWaitBounds::AfterSilentLimits(1);
    ASSERT_LT(bound, account.timeoutSeconds * 1000LL) << "the bound tells the two limits apart";
    // A detached write that were waited for would take the short limit.
    const qint64 detachedBound = CloudWaitBounds::AfterSilentLimits(0);
    StatusLogThreads threads;
    QElapsedTimer timer;
    timer.start();
    threads.Post(account, event, /*join=*/true);
    EXPECT_LT(timer.elapsed(), bound) << "joined write";

    timer.restart();
    threads.Post(account, event, /*join=*/false);
    EXPECT_LT(timer.elapsed(), detachedBound) << "a detached write is not waited for";
    threads.JoinAll();
    EXPECT_LT(timer.elapsed(), bound) << "shut-down waits out one short limit at most";
    EXPECT_FALSE(silent.Requests().empty()) << "the writes did reach the network";
}

} // namespace
