#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace analytics {

/// Calls tick on its own thread once every period while enabled. A tick that takes longer than
/// the period delays the next one instead of piling ticks up.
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

    std::chrono::milliseconds period_;
    std::function<void()> tick_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool enabled_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point next_;
    std::thread thread_;
};

}  // namespace analytics
