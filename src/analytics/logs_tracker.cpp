/*
 * Keeps the newest engine log issues in a bounded queue and forwards them to listeners. Initialize
 * creates the queue and then hooks OnLog into the engine's log; OnLog filters, stores and
 * notifies. The mutex in the shared State guards the queue pointer and the listener list, not the
 * queue's contents. Listeners may register before Initialize but hear nothing until it has run.
 */
#include "analytics/logs_tracker.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "analytics/fixed_sized_queue.h"

namespace analytics {
namespace {

struct Listener {
    int id;
    LogsTracker::IssueListener callback;
};

struct State {
    std::mutex mutex;
    std::unique_ptr<FixedSizedQueue<LogMessage>> _issuesQueue;
    bool _initialized = false;
    std::vector<Listener> listeners;
    int nextListenerId = 1;
};

State& GetState() {
    static State state;
    return state;
}

FixedSizedQueue<LogMessage>* Queue() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s._issuesQueue.get();
}

std::string ShortLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Five characters such as "09:05" and the terminator need six bytes.
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &tm);
    return text;
}

void OnLog(engine::LogType type, std::string_view message, std::string_view trace) {
    if (type != engine::LogType::Error && type != engine::LogType::Warning &&
        type != engine::LogType::Exception) {
        return;
    }
    LogMessage entry{ShortLocalTime(), std::string(message), std::string(trace), type};
    std::vector<Listener> listeners;
    {
        State& s = GetState();
        std::lock_guard lock(s.mutex);
        // Copied so that callbacks run without the mutex and may subscribe or unsubscribe without
        // deadlock. A listener removed meanwhile can still receive this entry.
        listeners = s.listeners;
    }
    // The queue lives as long as the process once created, so it is used outside the lock.
    if (auto* queue = Queue()) queue->Enqueue(entry);
    for (const Listener& l : listeners)
        l.callback(entry);
}

}  // namespace

void LogsTracker::Initialize() {
    State& s = GetState();
    {
        std::lock_guard lock(s.mutex);
        if (s._initialized) return;
        s._initialized = true;
        s._issuesQueue = std::make_unique<FixedSizedQueue<LogMessage>>(200);
    }
    // Called after the lock is released because OnLog takes the same mutex; the queue already
    // exists for the first entry.
    engine::log::Subscribe(OnLog);
}

void LogsTracker::Clear() {
    if (auto* queue = Queue()) queue->Clear();
}

std::vector<LogMessage> LogsTracker::IssuesReadOnlyCollection() {
    auto* queue = Queue();
    return queue ? queue->GetReadOnlyCollection() : std::vector<LogMessage>{};
}

int LogsTracker::IssuesCount() {
    // Copies the whole collection just to count it.
    return static_cast<int>(IssuesReadOnlyCollection().size());
}

int LogsTracker::IssuesByLogTypeCount(engine::LogType logType) {
    auto issues = IssuesReadOnlyCollection();
    return static_cast<int>(
        std::count_if(issues.begin(), issues.end(),
                      [logType](const LogMessage& m) { return m.LogType == logType; }));
}

int LogsTracker::SubscribeOnIssueMessageReceived(IssueListener listener) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    // Identifiers are not reused, so a stale one cannot remove a newer listener.
    int id = s.nextListenerId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void LogsTracker::UnsubscribeOnIssueMessageReceived(int id) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace analytics
