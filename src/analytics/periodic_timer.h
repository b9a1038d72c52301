#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace analytics {

/// Calls tick on its own thread once every period while enabled. A tick that takes longer than
/// the period delays the next one instead of piling ticks up. Where the platform has no threads
/// (engine::MainThreadQueue::IsThreadless at construction), the ticks are steps of the main
/// thread's queue instead.
class PeriodicTimer {
public:
    PeriodicTimer(std::chrono::milliseconds period, std::function<void()> tick);
    /// Waits for a tick under way, then stops the thread.
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    /// Enables the timer; the first tick comes one period later.
    void Start();
    /// Disables the timer; a tick under way still finishes.
    void Stop();

private:
    void Run();
    void ScheduleStep();

    std::chrono::milliseconds period_;
    std::function<void()> tick_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool enabled_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point next_;
    const bool threadless_;
    /// Threadless: bumped by Start, Stop and destruction, so a step queued before is void.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
    std::thread thread_;
};

}  // namespace analytics
