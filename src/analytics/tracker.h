#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analytics/analytics_api.h"
#include "analytics/file_process_info.h"
#include "analytics/i_config.h"
#include "analytics/kel_event.h"
#include "analytics/periodic_timer.h"
#include "analytics/task_pool.h"

namespace analytics {

/// Makes events durable and ships them: each event is appended as one line to the current
/// events file in "<data folder>/ZarnikAnalyticsSDK/"; a timer posts whole files, oldest first,
/// to the gateway, deletes a file once it is accepted and retries it later, with growing
/// delays, when it is not. Events survive restarts and offline periods; a crash between the
/// gateway's acceptance and the deletion sends a file twice (at least once is the promise).
class Tracker {
public:
    static constexpr std::string_view TAG = "Analytics - Tracker";
    static constexpr std::string_view FILE_PREFIX = "ZarnikAnalytics-FileInProcess-";
    /// The current time; tests pass their own to step through retry delays.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// An inert tracker over the given application data folder, until Init.
    explicit Tracker(const std::filesystem::path& dataFolder, Clock clock = {});
    /// Stops the timer, finishes the appends already queued; sends still under way are
    /// abandoned (their files stay for the next run).
    ~Tracker();
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    /// Keeps the configuration, names the current file, creates the folder, sets the gateway
    /// and proxy, and starts the timer (first pass one period later). A second call does
    /// nothing. A period of 0 or less starts no timer: events are recorded, and sent only by
    /// OnTimedEvent.
    void Init(std::shared_ptr<const IConfig> config, std::optional<std::string> proxyServer,
              std::optional<std::string> gatewayUrl);
    /// Filters the event by the enabled list and appends it on a background task; the future
    /// is ready when the append has finished or failed. Never throws for file problems. The
    /// event's JSON is made before this returns; the caller may drop the event at once.
    std::future<void> TrackEvent(const KelEvent& e);
    void Start();
    void Stop();
    /// Runs one collection and send pass now, on the calling thread; never throws.
    void OnTimedEvent();

    AnalyticsApi& Api() { return api_; }
    /// The folder of the event files, ending with a slash.
    const std::string& PersistenceFolder() const { return persistenceFolder_; }

private:
    struct Lifeline;

    static constexpr std::array<int, 6> _backOffDelays = {4, 8, 15, 30, 60, 90};

    void UpdateCurrentEventsFileName();
    /// Appends the lines tracked since the last call, file by file.
    void AppendPendingLines();
    /// Appends to the current file; a failure is logged and starts a fresh file.
    void AppendText(const std::string& text);
    void RetrieveAndSendEvents();
    bool SaveFileToSend(const std::string& name);
    void SendAndDeleteFiles(const std::string& name, const std::string& path,
                            std::vector<std::string> events);
    void OnSendCompleted(const std::string& name, const std::string& path, bool succeeded);
    bool RetryDelete(const std::string& name, const std::string& path);
    std::chrono::system_clock::time_point Now() const;

    /// Serialises every append, read and delete of event files in the process.
    inline static std::mutex FileAccess;

    const std::string persistenceFolder_;
    const Clock clock_;
    std::shared_ptr<const IConfig> _config;
    std::atomic<bool> initialized_{false};

    std::mutex queueMutex_;
    std::unordered_map<std::string, FileProcessInfo> _queue;

    // Guarded by FileAccess.
    std::string _lastFilePath;
    std::int32_t _eventNumberInFile = 0;
    std::int64_t lastFileSeconds_ = 0;
    std::set<std::string> acceptedNotDeleted_;

    /// A tracked event's line waiting for the background task, and the promise of its write.
    struct PendingLine {
        std::string line;
        std::promise<void> written;
    };
    std::mutex pendingMutex_;
    std::vector<PendingLine> pendingLines_;

    std::shared_ptr<Lifeline> lifeline_;
    AnalyticsApi api_;
    // One thread: appends serialise on FileAccess anyway, and several threads would only
    // contend for it.
    TaskPool tasks_{1};
    std::unique_ptr<PeriodicTimer> _flushEventsTimer;
};

}  // namespace analytics
