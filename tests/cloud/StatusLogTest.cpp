#include "ScriptedHttpServer.h"

#include "cloud/StatusLog.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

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

    // One short limit and one more as the margin of a loaded machine: still
    // far below the request's own limit, which a write held by it would take.
    const qint64 bound = 2LL * CloudTimings::kSilentLimitMs;
    ASSERT_LT(bound, account.timeoutSeconds * 1000LL) << "the bound tells the two limits apart";
    // A detached write that were waited for would take the short limit;
    // half of it is the margin.
    const qint64 detachedBound = CloudTimings::kSilentLimitMs / 2;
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
