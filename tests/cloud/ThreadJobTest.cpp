#include "cloud/ThreadJob.h"

#include <QCoreApplication>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

// Owner-thread event loop for the posted results.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "test_cloud";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A job whose body waits until the test lets it finish and returns a set value;
// it relies on Joined<> to outlive its body (no Wait of its own).
class GatedJob : public CThreadJob {
public:
    explicit GatedJob(int result) : m_result(result) {}
    int Run() override {
        m_entered.set_value();
        m_gate.get_future().wait();
        m_stopSeen = StopRequest();
        return m_result;
    }
    void WaitUntilRunning() { m_entered.get_future().wait(); }
    void Release() { m_gate.set_value(); }
    int StopSeen() const { return m_stopSeen; }

private:
    int m_result;
    std::promise<void> m_entered;
    std::promise<void> m_gate;
    int m_stopSeen = -1;
};

// Records the results posted to it.
class Receiver : public QObject {
public:
    std::vector<std::pair<int, int>> posted;

protected:
    bool event(QEvent* e) override {
        if (e->type() != CThreadJobEvent::EventType())
            return QObject::event(e);
        auto* job = static_cast<CThreadJobEvent*>(e);
        posted.emplace_back(job->Message(), job->Result());
        return true;
    }
};

class ThreadJobTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }
    static void DeliverPosted() { QCoreApplication::sendPostedEvents(); }
};

TEST_F(ThreadJobTest, StateIsNineWhileRunningThenTheResult) {
    Joined<GatedJob> job(42);
    EXPECT_EQ(job.State(), 0);
    Receiver receiver;
    ASSERT_TRUE(job.Start(&receiver, 1324));
    job.WaitUntilRunning();
    EXPECT_EQ(job.State(), CThreadJob::kStateRunning);
    EXPECT_TRUE(job.IsRunning());
    EXPECT_FALSE(job.Start(&receiver, 1324)) << "one run at a time";
    job.Release();
    job.Wait();
    EXPECT_EQ(job.State(), 42);
    EXPECT_FALSE(job.IsRunning());
    EXPECT_TRUE(receiver.posted.empty()) << "the result arrives through the owner's event loop";
    DeliverPosted();
    ASSERT_EQ(receiver.posted.size(), 1u);
    EXPECT_EQ(receiver.posted[0], std::make_pair(1324, 42));
}

TEST_F(ThreadJobTest, ZeroResultIsPostedToo) {
    Joined<GatedJob> job(0);
    Receiver receiver;
    std::vector<std::pair<int, int>> signalled;
    QObject::connect(&job, &CThreadJob::ResultPosted, [&](int m, int r) { signalled.emplace_back(m, r); });
    ASSERT_TRUE(job.Start(&receiver, 77));
    job.Release();
    job.Wait();
    DeliverPosted();
    ASSERT_EQ(receiver.posted.size(), 1u);
    EXPECT_EQ(receiver.posted[0], std::make_pair(77, 0));
    EXPECT_EQ(signalled, receiver.posted);
}

TEST_F(ThreadJobTest, NoWindowOrNoMessagePostsNothingButKeepsTheResult) {
    for (bool withWindow : {false, true}) {
        Joined<GatedJob> job(5);
        Receiver receiver;
        ASSERT_TRUE(job.Start(withWindow ? &receiver : nullptr, withWindow ? 0 : 9));
        job.Release();
        job.Wait();
        DeliverPosted();
        EXPECT_EQ(job.State(), 5);
        EXPECT_TRUE(receiver.posted.empty());
    }
}

TEST_F(ThreadJobTest, StopRequestIsLeftForTheBody) {
    Joined<GatedJob> job(1);
    job.RequestStop(1);
    ASSERT_TRUE(job.Start(nullptr, 0));
    EXPECT_EQ(job.StopRequest(), 0) << "Start clears an earlier request";
    job.WaitUntilRunning();
    job.RequestStop(1);
    job.Release();
    job.Wait();
    EXPECT_EQ(job.StopSeen(), 1);
    EXPECT_EQ(job.StopRequest(), 1);
}

TEST_F(ThreadJobTest, ReceiverGoneBeforeDeliveryIsSkipped) {
    Joined<GatedJob> job(3);
    auto receiver = std::make_unique<Receiver>();
    ASSERT_TRUE(job.Start(receiver.get(), 1));
    job.Release();
    job.Wait();
    receiver.reset();
    DeliverPosted(); // must not touch the deleted receiver
    EXPECT_EQ(job.State(), 3);
}

// A body that copies what it needs before it signals that it runs, so the
// base alone must keep the job alive until the body returns.
class CounterJob : public CThreadJob {
public:
    CounterJob(std::shared_future<void> gate, std::atomic<bool>& done, std::promise<void>* entered = nullptr)
        : m_gate(gate), m_done(done), m_entered(entered) {}
    int Run() override {
        const std::shared_future<void> gate = m_gate;
        std::atomic<bool>& done = m_done;
        if (m_entered)
            m_entered->set_value();
        gate.wait();
        done = true;
        return 2;
    }

private:
    std::shared_future<void> m_gate;
    std::atomic<bool>& m_done;
    std::promise<void>* m_entered;
};

TEST_F(ThreadJobTest, DestructorJoinsARunningJob) {
    std::promise<void> gate, entered;
    std::atomic<bool> done{false};
    auto job = std::make_unique<Joined<CounterJob>>(gate.get_future().share(), done, &entered);
    ASSERT_TRUE(job->Start(nullptr, 0));
    entered.get_future().wait();
    // The body is blocked; it may go on only while the destructor waits.
    std::thread releaser([&] { gate.set_value(); });
    job.reset();
    EXPECT_TRUE(done) << "the destructor returned only after the body";
    releaser.join();
}

TEST_F(ThreadJobTest, CanBeStartedAgainAfterItIsDone) {
    std::promise<void> first;
    std::atomic<bool> done{false};
    Joined<CounterJob> job(first.get_future().share(), done);
    ASSERT_TRUE(job.Start(nullptr, 0));
    first.set_value();
    job.Wait();
    EXPECT_EQ(job.State(), 2);
    ASSERT_TRUE(job.Start(nullptr, 0));
    job.Wait();
    EXPECT_EQ(job.State(), 2);
}

} // namespace

TEST_F(ThreadJobTest, AJobNotMadeAsJoinedIsNeverStarted) {
    // Its base would join only after the subclass's members were destroyed.
    class Bare : public CThreadJob {
    public:
        int Run() override { return 1; }
    } bare;
    EXPECT_FALSE(bare.Start(nullptr, 0));
    EXPECT_FALSE(bare.IsRunning());
}

TEST_F(ThreadJobTest, JoinedStopsTheBodyBeforeTheMembersGo) {
    // The body polls the stop request; once asked, it waits a moment (in
    // which a destructor that did not join would go on and destroy the
    // members) and then looks whether its member still lives. What it saw
    // is kept outside the job, through pointers the body copied first.
    struct Outcome {
        std::atomic<bool> memberGone{false};
        std::atomic<bool> stopSeen{false};
        std::atomic<bool> memberAliveAtEnd{false};
    } outcome;
    struct Member {
        Outcome* outcome;
        ~Member() { outcome->memberGone = true; }
    };
    class Polling : public CThreadJob {
    public:
        explicit Polling(Outcome& o) : m_member{&o} {}
        int Run() override {
            Outcome* const o = m_member.outcome;
            m_entered.set_value();
            // A destructor that never asks lets the body leave after a while.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (StopRequest() == 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            o->stopSeen = StopRequest() != 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            o->memberAliveAtEnd = !o->memberGone;
            return 0;
        }
        std::promise<void> m_entered;
        Member m_member;
    };
    auto job = std::make_unique<Joined<Polling>>(outcome);
    auto entered = job->m_entered.get_future();
    ASSERT_TRUE(job->Start(nullptr, 0));
    entered.wait();
    job.reset();
    EXPECT_TRUE(outcome.stopSeen) << "the destructor asked the body to stop";
    EXPECT_TRUE(outcome.memberAliveAtEnd) << "the members outlived the body";
    EXPECT_TRUE(outcome.memberGone);
}
