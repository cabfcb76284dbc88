/*
 * Runs a batch of tasks on a QThreadPool that the object creates on first need and keeps. The copy
 * operations copy nothing, so a copy creates its own pool when it first runs more than one task.
 * Each pooled task counts itself out of a shared counter under a mutex, and the last one wakes the
 * calling thread waiting on the condition variable.
 */
#include "fandata/SelectionWorkers.h"

#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>

SelectionWorkers::SelectionWorkers() = default;
SelectionWorkers::~SelectionWorkers() = default;

SelectionWorkers::SelectionWorkers(const SelectionWorkers&) {}

SelectionWorkers& SelectionWorkers::operator=(const SelectionWorkers&) {
    return *this;
}

void SelectionWorkers::Run(int tasks, const std::function<void(int task)>& task,
                           const std::function<void()>& poll, std::chrono::milliseconds interval) {
    const int firstOnWorkers = poll ? 0 : 1;
    // QThreadPool::waitForDone would also end the threads: the tasks on the
    // workers count themselves out instead.
    std::mutex mutex;
    std::condition_variable ended;
    int running = std::max(0, tasks - firstOnWorkers);
    if (running > 0) {
        if (!m_pool) {
            m_pool = std::make_unique<QThreadPool>();
            m_pool->setExpiryTimeout(-1); // kept while the engine lives
        }
        // Raises the thread limit to at least the number of pooled tasks so they all run at once;
        // it is never lowered.
        m_pool->setMaxThreadCount(std::max(m_pool->maxThreadCount(), running));
        for (int t = firstOnWorkers; t < tasks; ++t) {
            // The lambda refers to Run's locals, which stay alive because Run returns only once
            // running is 0.
            m_pool->start([&, t] {
                task(t);
                const std::lock_guard lock(mutex);
                if (--running == 0)
                    ended.notify_one();
            });
        }
    }
    if (!poll && tasks > 0)
        task(0);
    std::unique_lock lock(mutex);
    auto allEnded = [&] { return running == 0; };
    if (!poll) {
        ended.wait(lock, allEnded);
        return;
    }
    // Waits in steps of interval and calls poll between them without the lock, so workers can
    // count themselves out meanwhile.
    while (!ended.wait_for(lock, interval, allEnded)) {
        lock.unlock();
        poll();
        lock.lock();
    }
}
