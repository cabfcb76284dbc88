/*
 * Tests the counter client CWSEcho against a scripted loopback server. It checks which request
 * form a year selects and which JSON member that form reads, and that any answer without a number
 * above zero, and any failed connection, yields -1. It also checks how the address is chosen among
 * an encrypted file, the argument and the built-in value, and covers the helpers for JSON
 * extraction, the client id and the probe thread. Each test builds its own server, so request
 * counts start at zero.
 */
#include "CloudWaitBounds.h"
#include "ScriptedHttpServer.h"

#include "cloud/WSEcho.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"

#include <cmath>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the base address on the server's chosen port; the exact request lines asserted below
// depend on this path.
QString Base(const ScriptedHttpServer& server) {
    return QStringLiteral("http://127.0.0.1:%1/MorvinaCounterService.svc/rest/").arg(server.Port());
}

// Default settings with only the time limit changed; five seconds keeps a failing test short.
CounterSettings Quick(int seconds = 5) {
    CounterSettings s;
    s.timeoutSeconds = seconds;
    return s;
}

TEST(WSEchoTest, YearGivesTheQueryFormAndItsMember) {
    // Both members are present so the test shows which one this form reads: 57, not 3.
    ScriptedHttpServer server(200, R"({"GetCounterResult":3,"GetCounter2Result":57})");
    CWSEcho client(1201, Base(server), Quick());
    EXPECT_EQ(client.GetCounter(2024), 57);
    EXPECT_EQ(client.RequestForm(), 2);
    EXPECT_EQ(client.PendingKind(), CWSEcho::kIdle);
    EXPECT_EQ(client.LastValue(), 57);
    ASSERT_EQ(server.Requests().size(), 1u);
    // The line is compared exactly, slashes included, so any change in how the base and the method
    // path are joined shows here.
    EXPECT_EQ(server.Requests()[0],
              "GET /MorvinaCounterService.svc/rest///GetCounter?idClientApp=1201&appYear=2024 HTTP/1.1");
}

TEST(WSEchoTest, YearZeroGivesThePathFormAndItsMember) {
    // The year-0 form takes GetCounterResult, so 41 comes back rather than 57, and a quoted number
    // is accepted.
    ScriptedHttpServer server(200, R"({"GetCounterResult":"41","GetCounter2Result":57})");
    CWSEcho client(1211, Base(server), Quick());
    EXPECT_EQ(client.GetCounter(0), 41);
    EXPECT_EQ(client.RequestForm(), 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "GET /MorvinaCounterService.svc/rest///getcounter//1211 HTTP/1.1");
}

TEST(WSEchoTest, AnswersWithoutANumberAboveZeroAreFailures) {
    // Never a project number of 0 or below, whatever the service says.
    struct Case {
        int status;
        const char* body;
        const char* why;
    } cases[] = {
        {200, R"({"GetCounter2Result":-1})", "the service's own refusal"},
        {200, R"({"GetCounter2Result":0})", "zero is no number"},
        {200, R"({"Other":12})", "a reply without the member"},
        {200, R"({"GetCounter2Result":"abc"})", "a value that is no number"},
        {200, R"({"GetCounter2Result":null})", "a null value"},
        {200, "", "an empty body"},
        {500, R"({"GetCounter2Result":99})", "an error status is no answer"},
    };
    // A new server per case, so each case's request is the only one that server sees.
    for (const auto& c : cases) {
        ScriptedHttpServer server(c.status, c.body);
        CWSEcho client(1201, Base(server), Quick());
        EXPECT_EQ(client.GetCounter(2024), -1) << c.why;
        // A failed answer still leaves no request pending.
        EXPECT_EQ(client.PendingKind(), CWSEcho::kIdle) << c.why;
    }
}

TEST(WSEchoTest, ASilentServerCostsTheTimeLimitThenMinusOne) {
    ScriptedHttpServer server(200, "", /*silent=*/true);
    CWSEcho client(1201, Base(server), Quick(1));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client.GetCounter(2024), -1);
    // At least 900 ms shows the one-second limit was waited out, with a little timer slack; the
    // upper bound allows for a loaded machine.
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(timer.elapsed(), CloudWaitBounds::AfterLimit(1000));
}

TEST(WSEchoTest, UnreachableServiceAnswersMinusOneAtOnce) {
    int port = 0;
    {
        // The server is destroyed at the end of this block, so the port is known but closed, and
        // the request should fail on connect long before the 30-second limit.
        ScriptedHttpServer gone(200, "");
        port = gone.Port();
    }
    CWSEcho client(1201, QStringLiteral("http://127.0.0.1:%1/svc/rest/").arg(port), Quick(30));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client.GetCounter(2024), -1);
    // Well before the client's own limit.
    EXPECT_LT(timer.elapsed(), CloudWaitBounds::kLoadedMachineMs);
}

TEST(WSEchoTest, AddressFileWinsOverTheArgumentWhichWinsOverTheBuiltIn) {
    ScriptedHttpServer server(200, R"({"GetCounter2Result":8})");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray phrase = "forty characters of a test pass phrase!!";
    {
        QFile f(dir.filePath(QStringLiteral("iploc.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The address is the first line of the encrypted file; the second line shows that only the
        // first is taken.
        f.write(CryptWithPassPhrase(Base(server).toUtf8() + "\r\nsecond line\r\n", phrase));
    }
    CounterSettings s = Quick();
    s.workingFolder = dir.path();
    s.passPhrase = phrase;
    // Port 1 in the argument would fail, so getting 8 back shows the file's address was used.
    CWSEcho fromFile(1201, QStringLiteral("http://127.0.0.1:1/wrong/"), s);
    EXPECT_EQ(fromFile.AddressText(), Base(server));
    EXPECT_EQ(fromFile.GetCounter(2024), 8);
    EXPECT_EQ(server.Requests().size(), 1u);

    // No pass phrase set: the file is not read.
    CounterSettings noPhrase = Quick();
    noPhrase.workingFolder = dir.path();
    CWSEcho fromArgument(1201, QStringLiteral("http://127.0.0.1:1/arg/"), noPhrase);
    EXPECT_TRUE(fromArgument.AddressText().isEmpty());
    EXPECT_EQ(fromArgument.BaseAddress(), "http://127.0.0.1:1/arg/");

    // With no argument and default settings, the built-in address is used.
    CWSEcho builtIn(1201, QString(), CounterSettings());
    EXPECT_EQ(builtIn.BaseAddress(), QByteArray(CounterSettings::kBuiltInAddress));
    EXPECT_TRUE(builtIn.BaseAddress().endsWith("/MorvinaCounterService.svc/rest/"));
}

TEST(WSEchoTest, OnlyWebAddressesAreFollowed) {
    // A file URL is refused with -1.
    CWSEcho client(1201, QStringLiteral("file:///etc/"), Quick());
    EXPECT_EQ(client.GetCounter(2024), -1);
}

TEST(ExtractJsonValueTest, Forms) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {R"({"GetCounter2Result":"123","x":1})", "GetCounter2Result", "123"}, // quoted
        {R"({"GetCounter2Result":123,"x":1})", "GetCounter2Result", "123"},   // up to the comma
        {R"({"a":1,"GetCounter2Result": 77 })", "GetCounter2Result", "77"},   // last member
        {R"({"a":1,"GetCounter2Result":"77"})", "GetCounter2Result", "77"},   // quoted last member
        {R"({"a":1})", "GetCounter2Result", ""},                              // absent
        {R"({"GetCounterResult")", "GetCounterResult", ""},                   // cut short
        {"", "GetCounterResult", ""},
    };
    // The cases cover a quoted value, a bare value up to a comma, and a bare last member with
    // spaces trimmed before the brace; an absent member, cut-short text or empty text each give an
    // empty result.
    for (const auto& c : cases)
        EXPECT_EQ(ExtractJsonValue(QString::fromUtf8(c.text), QLatin1String(c.key)), QLatin1String(c.value))
            << c.text;
}

TEST(CounterClientIdTest, CompanyTimesHundredPlusMode) {
    // The id is COMPANY times 100 plus 1, or plus 11 in the true mode; an absent COMPANY counts as
    // -1, giving -100+1 = -99 and -100+11 = -89.
    g_cfgNumbers.remove(QStringLiteral("COMPANY"));
    EXPECT_EQ(GetCounterClientId(false), -99);
    EXPECT_EQ(GetCounterClientId(true), -89);
    g_cfgNumbers.insert(QStringLiteral("COMPANY"), 12);
    EXPECT_EQ(GetCounterClientId(false), 1201);
    EXPECT_EQ(GetCounterClientId(true), 1211);
    // A number whose id does not fit 32 bits is no number.
    for (double company : {1e12, -1e300, std::nan("")}) {
        g_cfgNumbers.insert(QStringLiteral("COMPANY"), company);
        // A product too large for int32, such as 1e12*100, or a NaN falls back to the same -99 as
        // an absent COMPANY.
        EXPECT_EQ(GetCounterClientId(false), -99) << company;
    }
    g_cfgNumbers.insert(QStringLiteral("COMPANY"), 21474836);
    // 21474836*100+11 = 2147483611, just under the int32 maximum 2147483647, so it is still
    // accepted.
    EXPECT_EQ(GetCounterClientId(true), 2147483611);
    // g_cfgNumbers is global, so the key is removed to leave other tests unaffected.
    g_cfgNumbers.remove(QStringLiteral("COMPANY"));
}

TEST(CounterProbeTest, SetsTheFlagFromOneRequest) {
    ScriptedHttpServer server(200, R"({"GetCounter2Result":5})");
    CWSEcho polling(999, Base(server), Quick());
    std::atomic<bool> reachable{false};
    // One call sends one request, and an answer above zero sets the flag.
    CounterProbeThread({false, 1, &polling, 2026, &reachable});
    EXPECT_TRUE(reachable.load());

    // Counter switched off, or a window without a document: no request.
    reachable = false;
    CounterProbeThread({false, 0, &polling, 2026, &reachable});
    CounterProbeThread({true, 1, &polling, 2026, &reachable});
    EXPECT_FALSE(reachable.load());
    // Only the first call reached the server; the two calls above sent nothing.
    EXPECT_EQ(server.Requests().size(), 1u);

    reachable = true;
    CounterProbeThread({false, 1, nullptr, 2026, &reachable});
    // A null client clears the flag rather than leaving the old value.
    EXPECT_FALSE(reachable.load()) << "no polling client";
}

} // namespace
