#include "cloud/ThreadJob.h"

#include <QCoreApplication>
#include <system_error>

QEvent::Type CThreadJobEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

CThreadJob::CThreadJob() = default;

CThreadJob::~CThreadJob() {
    // The body may still use the job: never free it under a running thread.
    Wait();
}

void CThreadJob::Wait() {
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CThreadJob::Start(QObject* notify, int message) {
    if (!m_bJoinedOnDestroy || m_bRunning.load())
        return false;
    // The previous run has returned; reap its thread before starting anew.
    Wait();
    m_bPost = true;
    m_pNotify = notify;
    m_nMessage = message;
    m_nStop.store(0);
    m_nState.store(kStateRunning);
    m_bRunning.store(true);
    try {
        m_thread = std::thread(ThreadJobProc, this);
    } catch (const std::system_error&) {
        m_bRunning.store(false);
        return false;
    }
    return true;
}

void CThreadJob::Deliver(int result) {
    // Runs on the owner's thread, where the notify pointer may be read.
    if (!m_bPost || !m_pNotify || m_nMessage == 0)
        return;
    CThreadJobEvent event(m_nMessage, result);
    QCoreApplication::sendEvent(m_pNotify, &event);
    emit ResultPosted(m_nMessage, result);
}

unsigned ThreadJobProc(CThreadJob* job) {
    const int result = job->Run();
    job->m_nState.store(result);
    job->m_bRunning.store(false);
    // Queued on the job's own thread; dropped if the job is gone by then.
    QMetaObject::invokeMethod(
        job, [job, result] { job->Deliver(result); }, Qt::QueuedConnection);
    return static_cast<unsigned>(result);
}
