/*
 * Runs the task pool and the periodic timer without threads: their work is posted to the
 * main-thread queue and happens inside RunDue. Where timing matters the tests pass RunDue a moment
 * of their own, so periods go by without waiting. The fixture uses the shared queue and has to
 * restore it after each test, while the last test has a queue to itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "analytics/periodic_timer.h"
#include "analytics/task_pool.h"
#include "engine/core/main_thread_queue.h"

namespace {

using namespace std::chrono_literals;

// The page has no threads: the tracker's pool and timer run as main-thread steps there.
class Threadless : public ::testing::Test {
protected:
    void SetUp() override { queue.SetThreadless(true); }
    void TearDown() override {
        // The latest possible time makes every posted step due, so leftovers run here and not in a
        // later test.
        queue.RunDue(1s, engine::MainThreadQueue::Clock::time_point::max());
        queue.SetThreadless(false);
    }
    engine::MainThreadQueue& queue = engine::MainThreadQueue::Get();
};

TEST_F(Threadless, PoolTasksRunInOrderOnlyWhenTheQueueRuns) {
    std::vector<int> ran;
    analytics::TaskPool pool(1);
    std::future<void> first = pool.Run([&] { ran.push_back(1); });
    std::future<void> second = pool.Run([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    // A wait of zero only asks for the state. A blocking wait would never end, as the task needs
    // this same thread.
    EXPECT_NE(first.wait_for(0s), std::future_status::ready);
    queue.RunDue(1s);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(second.wait_for(0s), std::future_status::ready);
}

TEST_F(Threadless, DestroyingAPoolRunsWhatItHoldsAndVoidsItsStep) {
    std::vector<int> ran;
    {
        analytics::TaskPool pool(1);
        pool.Run([&] { ran.push_back(1); });
    }
    EXPECT_EQ(ran, (std::vector<int>{1}));
    queue.RunDue(1s);  // the pool's queued step must not touch the destroyed pool
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(Threadless, TimerTicksOncePerPeriodAndStopsForGood) {
    int ticks = 0;
    auto now = engine::MainThreadQueue::Clock::now();
    {
        analytics::PeriodicTimer timer(100ms, [&] { ++ticks; });
        timer.Start();
        queue.RunDue(1s, now);
        EXPECT_EQ(ticks, 0) << "the first tick is one period after Start";
        // The moment was taken just before Start, so the first tick is due slightly after 100 ms;
        // 150 leaves room for that gap.
        queue.RunDue(1s, now + 150ms);
        EXPECT_EQ(ticks, 1);
        queue.RunDue(1s, now + 150ms);
        EXPECT_EQ(ticks, 1) << "a step posted by a tick waits for its own time";
        timer.Stop();
        queue.RunDue(1s, now + 10s);
        EXPECT_EQ(ticks, 1);
        // Started again without a Stop, so the destructor alone has to void any step still queued.
        timer.Start();
    }
    queue.RunDue(1s, now + 20s);
    EXPECT_EQ(ticks, 1) << "a destroyed timer never ticks";
}

TEST(MainThreadQueue, KeepsToItsBudgetAndTheDueTimes) {
    engine::MainThreadQueue queue;
    auto now = engine::MainThreadQueue::Clock::now();
    std::string order;
    queue.Post([&] { order += "b"; }, now + 1s);
    queue.Post([&] {
        order += "a";
        queue.Post([&] { order += "c"; });
    });
    // Even with no budget one piece runs; the c posted by it is left for the next call.
    EXPECT_EQ(queue.RunDue(0us, now), 1) << "a piece under way finishes, then the budget stops";
    EXPECT_EQ(order, "a");
    // Posted without a time, c is due at once, while b, though posted first, waits for its second
    // to pass.
    EXPECT_EQ(queue.RunDue(1s, now), 1);
    EXPECT_EQ(order, "ac");
    EXPECT_EQ(queue.NextDue(), now + 1s);
    EXPECT_EQ(queue.RunDue(1s, now + 1s), 1);
    EXPECT_EQ(order, "acb");
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
