#pragma once

#include <functional>
#include <vector>

#include "analytics/log_message.h"

namespace analytics {

/// Captures the engine's log issues (errors, warnings, exceptions) in a queue of the newest 200,
/// for debug screens to list and count. Process-wide; safe from any thread.
class LogsTracker {
public:
    using IssueListener = std::function<void(const LogMessage& message)>;

    /// The first call creates the queue and subscribes to the engine's log; later calls do
    /// nothing.
    static void Initialize();
    static void Clear();
    /// The captured entries, oldest first (empty before Initialize).
    static std::vector<LogMessage> IssuesReadOnlyCollection();
    static int IssuesCount();
    static int IssuesByLogTypeCount(engine::LogType logType);

    /// OnIssueMessageReceived: listeners are called with every captured entry, on the thread
    /// that logged. The id removes the listener again.
    static int SubscribeOnIssueMessageReceived(IssueListener listener);
    static void UnsubscribeOnIssueMessageReceived(int id);
};

}  // namespace analytics
