#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QThreadPool;

// The worker threads of a selection engine, started at its first selection
// on several threads and kept until the engine goes, so a selection costs its
// work and not the starting and joining of threads. A copy of an engine
// starts without workers of its own.
class SelectionWorkers {
public:
    SelectionWorkers();
    ~SelectionWorkers();
    SelectionWorkers(const SelectionWorkers&);
    SelectionWorkers& operator=(const SelectionWorkers&);

    // Runs task(0) .. task(tasks - 1) at the same time and returns when all
    // have ended: task 0 on the calling thread and the others on the
    // workers. With `poll`, every task runs on the workers and the calling
    // thread calls poll every `interval` until they have ended.
    void Run(int tasks, const std::function<void(int task)>& task,
             const std::function<void()>& poll = nullptr, std::chrono::milliseconds interval = {});

private:
    std::unique_ptr<QThreadPool> m_pool;
};
