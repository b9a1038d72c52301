#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine {

/// Where work meant for a background thread goes on a platform that cannot start threads (a web
/// page without cross-origin isolation): each piece runs later, alone, on the main thread
/// between two frames, so none ever blocks a frame. Where threads exist, nothing uses it.
class MainThreadQueue {
public:
    using Clock = std::chrono::steady_clock;

    /// The process's queue (threads, which it stands in for, are process-wide too).
    static MainThreadQueue& Get();

    /// False by default; the page's platform turns it on before the engine starts.
    bool IsThreadless() const { return threadless_; }
    void SetThreadless(bool threadless) { threadless_ = threadless; }

    /// Queues work to run once `due` has come; work due at the same time runs in posting order.
    void Post(std::function<void()> work, Clock::time_point due = Clock::time_point::min());
    /// Runs the work that is due, oldest first, until none is left or `budget` has passed since
    /// the call (a piece under way always finishes). Work posted by a running piece waits for
    /// the next call. Returns how many pieces ran.
    int RunDue(std::chrono::microseconds budget, Clock::time_point now = Clock::now());
    /// When the earliest queued work is due; max when the queue is empty.
    Clock::time_point NextDue() const;
    bool IsEmpty() const { return work_.empty(); }

private:
    bool threadless_ = false;
    uint64_t nextNumber_ = 0;
    std::map<std::pair<Clock::time_point, uint64_t>, std::function<void()>> work_;
};

}  // namespace engine
