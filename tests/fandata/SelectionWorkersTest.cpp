#include "fandata/SelectionWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Which thread ran each task of one Run.
struct Runs {
    std::mutex mutex;
    std::vector<std::thread::id> by;
    explicit Runs(int tasks) : by(static_cast<size_t>(tasks)) {}
    void Ran(int task) {
        const std::lock_guard lock(mutex);
        by[static_cast<size_t>(task)] = std::this_thread::get_id();
    }
};

TEST(SelectionWorkers, EveryTaskRunsOnceTheFirstOnTheCallingThread) {
    SelectionWorkers workers;
    for (int round = 0; round < 3; ++round) { // the same workers serve every run
        for (int tasks : {1, 2, 5}) {
            Runs runs(tasks);
            std::atomic<int> count{0};
            workers.Run(tasks, [&](int t) {
                runs.Ran(t);
                ++count;
            });
            ASSERT_EQ(count.load(), tasks);
            EXPECT_EQ(runs.by[0], std::this_thread::get_id());
            for (int t = 1; t < tasks; ++t)
                EXPECT_NE(runs.by[static_cast<size_t>(t)], std::this_thread::get_id()) << t;
        }
    }
}

// With a poll, the calling thread only polls: here the tasks wait until the
// poll has run three times, so Run can only return once polls and tasks
// overlapped.
TEST(SelectionWorkers, APollRunsOnTheCallingThreadUntilTheTasksEnd) {
    SelectionWorkers workers;
    std::atomic<int> polls{0};
    Runs runs(3);
    workers.Run(
        3,
        [&](int t) {
            while (polls.load() < 3)
                std::this_thread::yield();
            runs.Ran(t);
        },
        [&] { ++polls; }, std::chrono::milliseconds(1));
    EXPECT_GE(polls.load(), 3);
    for (const std::thread::id& id : runs.by)
        EXPECT_NE(id, std::this_thread::get_id());
}

} // namespace
