#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace analytics {

/// A few background threads that run tasks in arrival order. Where the platform has no threads
/// (engine::MainThreadQueue::IsThreadless at construction), the tasks run in arrival order as
/// steps of the main thread's queue instead.
class TaskPool {
public:
    explicit TaskPool(int threads);
    /// Runs every task already queued, then stops the threads.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    /// Queues the task; the future is ready once it has run.
    template <typename F>
    std::future<void> Run(F&& task) {
        std::packaged_task<void()> packaged(std::forward<F>(task));
        std::future<void> done = packaged.get_future();
        bool idle;
        {
            std::lock_guard lock(mutex_);
            idle = queue_.empty();
            queue_.push_back(std::move(packaged));
        }
        // A busy thread takes the new task with its next burst: only an idle one is woken.
        if (threadless_) {
            if (idle) PostDrain();
        } else if (idle) {
            wake_.notify_one();
        }
        return done;
    }

private:
    void Work();
    void PostDrain();
    void Drain();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> queue_;
    bool stopping_ = false;
    const bool threadless_;
    /// Cleared when the pool is destroyed, so a queued drain step does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::thread> threads_;
};

}  // namespace analytics
