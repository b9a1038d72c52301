#include "analytics/task_pool.h"

namespace analytics {

TaskPool::TaskPool(int threads) {
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void TaskPool::Work() {
    std::deque<std::packaged_task<void()>> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            // Everything queued at once: one lock per burst of events rather than per event.
            batch.swap(queue_);
        }
        for (auto& task : batch)
            task();
        batch.clear();
    }
}

}  // namespace analytics
