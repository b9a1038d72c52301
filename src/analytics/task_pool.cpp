#include "analytics/task_pool.h"

#include "engine/core/main_thread_queue.h"

namespace analytics {

TaskPool::TaskPool(int threads) : threadless_(engine::MainThreadQueue::Get().IsThreadless()) {
    if (threadless_) return;
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

TaskPool::~TaskPool() {
    if (threadless_) {
        Drain();
        *alive_ = false;
        return;
    }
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

void TaskPool::PostDrain() {
    engine::MainThreadQueue::Get().Post([this, alive = alive_] {
        if (*alive) Drain();
    });
}

// Threadless: every task queued so far, in order, as one step of the main thread.
void TaskPool::Drain() {
    std::deque<std::packaged_task<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& task : batch)
        task();
}

}  // namespace analytics
