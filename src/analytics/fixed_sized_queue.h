#pragma once

#include <deque>
#include <mutex>
#include <vector>

namespace analytics {

/// A first-in first-out queue that keeps only its newest Limit entries. Safe from any thread.
template <typename T>
class FixedSizedQueue {
public:
    explicit FixedSizedQueue(int limit) : Limit(limit) {}

    /// Adds the entry, then drops the oldest while there are more than Limit.
    void Enqueue(T obj) {
        std::lock_guard lock(_lockObject);
        q.push_back(std::move(obj));
        while (static_cast<int>(q.size()) > Limit)
            q.pop_front();
    }
    void Clear() {
        std::lock_guard lock(_lockObject);
        q.clear();
    }
    /// The entries now, oldest first; later changes of the queue do not affect it.
    std::vector<T> GetReadOnlyCollection() const {
        std::lock_guard lock(_lockObject);
        return std::vector<T>(q.begin(), q.end());
    }

    const int Limit;

private:
    std::deque<T> q;
    mutable std::mutex _lockObject;
};

}  // namespace analytics
