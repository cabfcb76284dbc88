#include "CloudFixture.h"
#include "CloudWaitBounds.h"
#include "LoopbackRelay.h"

#include <QElapsedTimer>
#include <functional>

namespace {

// A manager that was connected through a relay whose port is then taken by
// a listener that accepts and never answers: the network went silent after
// the start.
class SilentServiceHoldTest : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        ASSERT_TRUE(m_relay.Up());
        CloudConnectSettings s = Settings(CloudTimings::kRequestLimitSeconds);
        s.tableEndpoint =
            QStringLiteral("http://127.0.0.1:%1/%2").arg(m_relay.Port()).arg(Emulator::kAccount);
        ASSERT_TRUE(m_silentCloud.Connect(false, s)) << m_silentCloud.LastError().toStdString();
        ASSERT_TRUE(m_silentCloud.SetBranch(m_branch));
        // A project the lock and unlock can find while the service answers.
        ASSERT_TRUE(m_silentCloud.AddProject(m_project, Local("silent.txp", "first")))
            << m_silentCloud.LastError().toStdString();
        m_relay.Down();
        m_silent = LoopbackRelay::ListenOn(m_relay.Port());
        ASSERT_GE(m_silent, 0);
    }
    void TearDown() override {
        if (m_silent >= 0)
            ::close(m_silent);
    }

    LoopbackRelay m_relay{Emulator::Get().tablePort};
    Joined<CCloudManager> m_silentCloud;
    RemoteProjectInfo m_project = Project("AG01", 5, 2025, 71);
    int m_silent = -1;
};

// A failed save, lock or release writes a status event of its failure; on a
// silent network that write is as silent as the operation was, and the
// caller is not held for it a second time: one short limit, then the answer.
TEST_F(SilentServiceHoldTest, AFailureOnASilentNetworkHoldsTheCallerForOneShortLimit) {
    const QString key = KeyOf(m_project);
    struct Case {
        const char* name;
        std::function<bool(CCloudManager&)> call;
    };
    const Case cases[] = {
        {"save", [&](CCloudManager& c) { return c.AddProject(m_project, Local("silent.txp", "second")); }},
        {"lock", [&](CCloudManager& c) { return c.LockProject(key, 5); }},
        {"release", [&](CCloudManager& c) { return c.UnlockProject(key, 5); }},
    };
    // A caller held a second time would wait two stall limits.
    const qint64 bound = CloudWaitBounds::AfterSilentLimits(1);
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(c.call(m_silentCloud)) << c.name;
        EXPECT_LT(timer.elapsed(), bound) << c.name;
        EXPECT_TRUE(m_silentCloud.LastFailureIsUnreachable())
            << c.name << ": " << m_silentCloud.LastError().toStdString();
    }
}

// A try of the cloud nobody waits for (the background retry of releases)
// gives a silent network only its own short moment.
TEST_F(SilentServiceHoldTest, ABackgroundTryHoldsForItsOwnMoment) {
    m_silentCloud.SetCloudUnavailable();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(m_silentCloud.TryCloudAgain(CloudTimings::kBackgroundTrySeconds));
    // A try given an action's limit would hold for all of it; the
    // background's own moment is shorter, and the difference is the margin.
    static_assert(CloudTimings::kBackgroundTrySeconds < CloudTimings::kSilentLimitSeconds);
    EXPECT_LT(timer.elapsed(), CloudTimings::kSilentLimitSeconds * 1000LL);
    EXPECT_FALSE(m_silentCloud.IsCloudAvailable());
}

} // namespace
