/*
 * Calls a function periodically, from its own thread or, when the main-thread queue is threadless,
 * from steps posted to that queue. Run sleeps on a condition variable that Start, Stop and the
 * destructor signal; queued steps are instead disowned by raising a generation counter. Ticks run
 * without the mutex, so they may call Start or Stop.
 */
#include "analytics/periodic_timer.h"

#include "engine/core/main_thread_queue.h"

namespace analytics {

PeriodicTimer::PeriodicTimer(std::chrono::milliseconds period, std::function<void()> tick)
    : period_(period),
      tick_(std::move(tick)),
      threadless_(engine::MainThreadQueue::Get().IsThreadless()) {
    if (!threadless_) thread_ = std::thread([this] { Run(); });
}

PeriodicTimer::~PeriodicTimer() {
    if (threadless_) {
        ++*generation_;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PeriodicTimer::Start() {
    {
        std::lock_guard lock(mutex_);
        if (enabled_) return;
        enabled_ = true;
        next_ = std::chrono::steady_clock::now() + period_;
    }
    if (threadless_) {
        ScheduleStep();
        return;
    }
    changed_.notify_all();
}

void PeriodicTimer::Stop() {
    {
        std::lock_guard lock(mutex_);
        enabled_ = false;
    }
    if (threadless_) {
        ++*generation_;
        return;
    }
    changed_.notify_all();
}

// Threadless: one queued step per period; it ticks, then queues the next.
void PeriodicTimer::ScheduleStep() {
    int generation = ++*generation_;
    engine::MainThreadQueue::Get().Post(
        [this, generation, current = generation_] {
            // Compares through the captured copy of generation_ before touching this, which may
            // already be destroyed.
            if (*current != generation) return;
            tick_();
            if (*current != generation) return;  // stopped or destroyed by the tick
            auto now = std::chrono::steady_clock::now();
            next_ += period_;
            if (next_ < now) next_ = now + period_;
            ScheduleStep();
        },
        next_);
}

void PeriodicTimer::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!enabled_) {
            changed_.wait(lock);
            continue;
        }
        if (changed_.wait_until(lock, next_) != std::cv_status::timeout) continue;
        // A Stop and Start during the wait may have moved next_ later.
        if (stopping_ || !enabled_ || std::chrono::steady_clock::now() < next_) continue;
        lock.unlock();
        tick_();
        lock.lock();
        auto now = std::chrono::steady_clock::now();
        // Counts from the planned time to avoid drift. With period 100 and due time 1000, a tick
        // ending at 1030 gives 1100; one ending at 1250 gives 1350, skipping missed ticks.
        next_ += period_;
        if (next_ < now) next_ = now + period_;
    }
}

}  // namespace analytics
