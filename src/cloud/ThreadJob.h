#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <thread>
#include <utility>

// Base of a job that runs on a worker thread of its own and hands its result
// to an object on the owner's thread (a window, usually).
//
// Start() and RequestStop() are called on the owner's thread; Run() runs on
// the worker. The result reaches the notify object as a CThreadJobEvent,
// delivered on the owner's thread through its event loop, and as the signal
// ResultPosted.
//
// A job object is made as Joined<Subclass>: its destructor asks the body to
// stop and joins the thread before any part of the job is destroyed. Start()
// refuses a job that was not made so, because the base's own destructor runs
// only after the subclass's members are gone.
class CThreadJob : public QObject {
    Q_OBJECT
public:
    static constexpr int kStateRunning = 9;

    CThreadJob();
    ~CThreadJob() override;
    CThreadJob(const CThreadJob&) = delete;
    CThreadJob& operator=(const CThreadJob&) = delete;

    // The job body; its result becomes the state.
    virtual int Run() = 0;

    // Starts the body on a new thread; the result is posted to notify with
    // message when both are given. False when the thread cannot be created
    // or the previous run has not finished.
    virtual bool Start(QObject* notify, int message);

    // Stores a stop request for the body to poll; the base never reads it.
    virtual void RequestStop(int stop) { m_nStop.store(stop); }

    int State() const { return m_nState.load(); }
    int StopRequest() const { return m_nStop.load(); }
    bool IsRunning() const { return m_bRunning.load(); }

    // Blocks until the running body (if any) has returned and its thread ended.
    void Wait();

protected:
    // Set by Joined<>: the most derived destructor stops and joins.
    void MarkJoinedOnDestroy() { m_bJoinedOnDestroy = true; }

signals:
    // Emitted on the owner's thread when a result is posted.
    void ResultPosted(int message, int result);

private:
    friend unsigned ThreadJobProc(CThreadJob* job);
    void Deliver(int result);

    std::thread m_thread;
    std::atomic<int> m_nState{0};
    std::atomic<int> m_nStop{0};
    std::atomic<bool> m_bRunning{false};
    // Read only on the owner's thread.
    QPointer<QObject> m_pNotify;
    int m_nMessage = 0;
    bool m_bPost = false;
    bool m_bJoinedOnDestroy = false;
};

// The most derived class of every job: stops and joins the body before the
// job's members are destroyed.
template <class Job> class Joined final : public Job {
public:
    template <class... Args> explicit Joined(Args&&... args) : Job(std::forward<Args>(args)...) {
        this->MarkJoinedOnDestroy();
    }
    ~Joined() override {
        this->RequestStop(1);
        this->Wait();
    }
};

// The thread procedure: runs the body, records its result and posts it.
unsigned ThreadJobProc(CThreadJob* job);

// The result of a job as it reaches the notify object.
class CThreadJobEvent : public QEvent {
public:
    static QEvent::Type EventType();
    CThreadJobEvent(int message, int result) : QEvent(EventType()), m_nMessage(message), m_nResult(result) {}
    int Message() const { return m_nMessage; }
    int Result() const { return m_nResult; }

private:
    int m_nMessage;
    int m_nResult;
};
