/*
 * Runs posted work within a time budget on the thread that calls RunDue. The map key pairs the due
 * time with a growing number, which settles the order of equal times.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Get() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work, Clock::time_point due) {
    work_.emplace(std::make_pair(due, nextNumber_++), std::move(work));
}

int MainThreadQueue::RunDue(std::chrono::microseconds budget, Clock::time_point now) {
    const Clock::time_point start = Clock::now();
    const uint64_t postedBefore = nextNumber_;
    int ran = 0;
    for (auto it = work_.begin(); it != work_.end();) {
        // The map is sorted by due time, so nothing further on is due either.
        if (it->first.first > now) break;
        if (it->first.second >= postedBefore) {
            ++it;
            continue;
        }
        // Taken out before it runs, so a nested RunDue cannot run it twice.
        std::function<void()> work = std::move(it->second);
        work_.erase(it);
        work();
        ++ran;
        if (Clock::now() - start >= budget) break;
        // The piece may have posted or run others: look again from the start.
        it = work_.begin();
    }
    return ran;
}

MainThreadQueue::Clock::time_point MainThreadQueue::NextDue() const {
    return work_.empty() ? Clock::time_point::max() : work_.begin()->first.first;
}

}  // namespace engine
