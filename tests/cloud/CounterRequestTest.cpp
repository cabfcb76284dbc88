/*
 * Tests the counter client CWSEcho against a ScriptedHttpServer, which plays back its queued
 * replies in order and records each request line it receives. Each test scripts a fresh server,
 * points a client at it with a time limit set by Capped, makes one or two calls and then checks
 * the returned value, the recorded request lines and the client's pending state. The cases cover
 * the two request forms, refusal of a reply that lacks the expected member, one send per call
 * whatever the fault, a late answer, Abort from another thread, an overlong base address and the
 * settings read from a profile.
 */
#include "CloudWaitBounds.h"
#include "ScriptedHttpServer.h"

#include "cloud/WSEcho.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Reply = ScriptedHttpServer::Reply;

// Only the request time limit changes; every other member keeps CounterSettings' default. Tests
// pass 1 second where a fault must time out quickly and 5 seconds where an answer is expected.
CounterSettings Capped(int seconds) {
    CounterSettings s;
    s.timeoutSeconds = seconds;
    return s;
}

QString BaseOf(const ScriptedHttpServer& server) {
    return QString::fromStdString(server.Base());
}

// Request lines are compared whole, so this prefix, doubled slash included, must match byte for
// byte what the client sends.
const std::string kPath = "GET /MorvinaCounterService.svc/rest//";

// A nonzero year selects the query form (idClientApp, appYear, counterSeed=0), whose answer member
// carries a "2". Year 0 selects the path form, with client id 1201 after "//", and a member
// without it. A value of 0 or 1, as a number or as the string "0", succeeds, while -1 fails.
TEST(CounterRecordTest, AddAndReseedSendTheirRequestsAndReadTheirMembers) {
    struct Case {
        bool add;
        int year;
        const char* reply;
        bool ok;
        std::string request;
    } cases[] = {
        {true, 2026, R"({"AddNewCounterRecord2Result":0})", true,
         kPath + "/AddNewCounterRecord?idClientApp=1201&appYear=2026&counterSeed=0 HTTP/1.1"},
        {true, 0, R"({"AddNewCounterRecordResult":1})", true, kPath + "/AddNewCounterRecord//1201 HTTP/1.1"},
        {false, 2026, R"({"ReseedCounterRecord2Result":"0"})", true,
         kPath + "/ReseedCounterRecord?idClientApp=1201&appYear=2026&counterSeed=0 HTTP/1.1"},
        {false, 0, R"({"ReseedCounterRecordResult":0})", true, kPath + "/ReseedCounterRecord//1201 HTTP/1.1"},
        // The member of the other form, or of another request, is no answer.
        {true, 2026, R"({"AddNewCounterRecordResult":0})", false, ""},
        {false, 2026, R"({"GetCounter2Result":4})", false, ""},
        {true, 2026, R"({"AddNewCounterRecord2Result":-1})", false, ""},
    };
    for (const auto& c : cases) {
        // Each case gets its own server with a single reply. The size check below therefore proves
        // that exactly one request went out, whether the call succeeded or failed.
        ScriptedHttpServer server({ScriptedHttpServer::Json(c.reply)});
        CWSEcho client(1201, BaseOf(server), Capped(5));
        const bool ok = c.add ? client.AddNewCounterRecord(c.year) : client.ReseedCounterRecord(c.year);
        EXPECT_EQ(ok, c.ok) << c.reply;
        // The pending kind must be back to idle after every call, whatever its outcome.
        EXPECT_EQ(client.PendingKind(), CWSEcho::kIdle);
        ASSERT_EQ(server.Requests().size(), 1u) << c.reply;
        // Failing cases leave the expected line empty, so only the count is checked for them.
        if (!c.request.empty()) {
            EXPECT_EQ(server.Requests()[0], c.request);
        }
    }
}

// Counter requests change state on the server: whatever goes wrong, the
// request is sent once.
TEST(CounterRecordTest, NoRequestIsEverSentTwice) {
    struct Case {
        Reply reply;
        const char* what;
    } cases[] = {
        {ScriptedHttpServer::Dropped(), "connection closed without a reply"},
        {ScriptedHttpServer::Silent(), "no answer within the time limit"},
        {ScriptedHttpServer::Status(503, "busy"), "service unavailable"},
    };
    for (const auto& c : cases) {
        // The second reply catches any retry. A resent GetCounter would consume it and return 9
        // instead of -1, and three requests would be recorded instead of two.
        ScriptedHttpServer server({c.reply, ScriptedHttpServer::Json(R"({"GetCounter2Result":9})")});
        // A one-second limit keeps the Silent case short.
        CWSEcho client(1201, BaseOf(server), Capped(1));
        EXPECT_EQ(client.GetCounter(2026), -1) << c.what;
        // This call takes the scripted second reply. Because that reply holds the GetCounter2
        // member rather than the add member, the call returns false.
        EXPECT_FALSE(client.AddNewCounterRecord(2026)) << "its reply lacks the add member";
        // The first request met the fault; the add request above is the second.
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u) << c.what;
        EXPECT_NE(requests[0].find("GetCounter?"), std::string::npos);
        EXPECT_NE(requests[1].find("AddNewCounterRecord?"), std::string::npos);
    }
}

TEST(CounterRecordTest, ALateAnswerWithinTheLimitCounts) {
    // The reply is held back before sending but stays within the 5-second limit, so the client
    // must keep waiting and return 12 rather than -1.
    ScriptedHttpServer server({ScriptedHttpServer::Json(R"({"GetCounter2Result":12})", 600)});
    CWSEcho client(1201, BaseOf(server), Capped(5));
    EXPECT_EQ(client.GetCounter(2026), 12);
}

TEST(CounterRecordTest, AbortEndsAWaitingRequestAtOnce) {
    ScriptedHttpServer server({ScriptedHttpServer::Silent()});
    // The 30-second limit is far above the elapsed bound checked below, so passing shows that
    // Abort, called after 300 ms, cut the wait short.
    CWSEcho client(999, BaseOf(server), Capped(30));
    QElapsedTimer timer;
    timer.start();
    std::thread stopper([&client] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        client.Abort();
    });
    EXPECT_EQ(client.GetCounter(2026), -1);
    stopper.join();
    // Well before the client's own limit.
    EXPECT_LT(timer.elapsed(), CloudWaitBounds::kLoadedMachineMs);
    // Once stopped, the client sends nothing more.
    EXPECT_EQ(client.GetCounter(2026), -1);
    // Only the first GetCounter reached the server; the one after Abort returned -1 without
    // sending.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(CounterRecordTest, AnAddressTooLongForARequestIsNotUsed) {
    // Port 1 on this machine has no scripted server. The test relies on the client rejecting the
    // overlong address, leaving BaseAddress empty, so GetCounter fails with -1.
    CWSEcho client(1201, QStringLiteral("http://127.0.0.1:1/") + QString(1100, u'a'), Capped(1));
    EXPECT_TRUE(client.BaseAddress().isEmpty());
    EXPECT_EQ(client.GetCounter(2026), -1);
}

TEST(CounterSettingsTest, ProfileGivesPassPhraseAndDefaultAddress) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A profile in a fresh temporary directory starts with no entries, so the first read shows the
    // defaults.
    Settings settings(dir.path(), dir.path());
    CounterSettings s = CounterSettings::FromProfile(settings, QStringLiteral("/work/folder"));
    EXPECT_EQ(s.workingFolder, "/work/folder");
    EXPECT_TRUE(s.passPhrase.isEmpty()) << "the pass phrase has no built-in value";
    EXPECT_EQ(s.builtInAddress, QLatin1String(CounterSettings::kBuiltInAddress));
    EXPECT_EQ(s.timeoutSeconds, 60);

    settings.WriteProfileString(QStringLiteral("Options"), QStringLiteral("CloudPassPhrase"),
                                QStringLiteral("phrase of forty characters, \u00e8 included!"));
    settings.WriteProfileString(QStringLiteral("Options"), QStringLiteral("CounterAddress"),
                                QStringLiteral("http://counter.local/svc/rest/"));
    // The pass phrase comes back as Latin-1 bytes, so the "è" becomes the single byte 0xE8.
    // Passing an empty address to the client below makes it fall back to builtInAddress.
    s = CounterSettings::FromProfile(settings, QString());
    EXPECT_EQ(s.passPhrase, QByteArray("phrase of forty characters, \xe8 included!"));
    EXPECT_EQ(s.builtInAddress, "http://counter.local/svc/rest/");
    CWSEcho client(1201, QString(), s);
    EXPECT_EQ(client.BaseAddress(), "http://counter.local/svc/rest/");
}

} // namespace
