#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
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
#include "analytics/analytics_settings.h"
#include "analytics/event_files.h"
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
/// Only files named as it names them are read; what it may take of memory, disk and network is
/// bounded by its AnalyticsLimits, whatever the backlog.
class Tracker {
public:
    static constexpr std::string_view TAG = "Analytics - Tracker";
    static constexpr std::string_view FILE_PREFIX = "ZarnikAnalytics-FileInProcess-";
    /// Appended to the name of a file that cannot be sent (no whole event in it, or too large),
    /// which is kept for inspection and never read again.
    static constexpr std::string_view SET_ASIDE_SUFFIX = ".unsendable";
    /// The current time; tests pass their own to step through retry delays.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// An inert tracker over the given application data folder, until Init.
    explicit Tracker(const std::filesystem::path& dataFolder, Clock clock = {},
                     const AnalyticsLimits& limits = {});
    /// Stops the timer, finishes the appends already queued; sends still under way and files
    /// not yet sent are abandoned (they stay for the next run).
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
    /// Runs one collection and send pass now: lists the files and starts the first of them on
    /// the calling thread, as many as the in-flight caps allow; the rest follow as sends finish,
    /// on the background task. Never throws.
    void OnTimedEvent();

    /// "events_" + decimal seconds + ".jsonl", as the tracker names its files.
    static bool IsEventFileName(std::string_view name);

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
    bool HasRoomOnDisk(std::uint64_t bytes);
    void CountFolder();
    void TrimFolder(std::uint64_t pendingBytes);
    void RetrieveAndSendEvents();
    void SendBacklog();
    bool SendFile(const files::FileEntry& file);
    void EndSend(std::uint64_t reservedBytes);
    void SetAside(const files::FileEntry& file, const std::string& why);
    bool IsDue(std::string_view name);
    bool SaveFileToSend(const std::string& name);
    bool SendAndDeleteFiles(const files::FileEntry& file, std::uint64_t bytes,
                            std::vector<std::string> events);
    void OnSendCompleted(const std::string& name, const std::string& path, std::uint64_t bytes,
                         bool succeeded);
    bool RetryDelete(const files::FileEntry& file);
    void Forget(const std::string& name);
    std::chrono::system_clock::time_point Now() const;

    /// Serialises every append, read and delete of event files in the process.
    inline static std::mutex FileAccess;

    const std::string persistenceFolder_;
    const Clock clock_;
    const AnalyticsLimits limits_;
    std::shared_ptr<const IConfig> _config;
    std::atomic<bool> initialized_{false};
    std::atomic<bool> closing_{false};

    std::mutex queueMutex_;
    std::unordered_map<std::string, FileProcessInfo> _queue;

    // The files of the latest pass not yet taken up, oldest first, and what is in flight.
    std::mutex sendMutex_;
    std::deque<files::FileEntry> backlog_;
    int filesInFlight_ = 0;
    std::uint64_t bytesInFlight_ = 0;

    // Guarded by FileAccess.
    std::string _lastFilePath;
    std::int32_t _eventNumberInFile = 0;
    std::int64_t lastFileSeconds_ = 0;
    std::set<std::string> acceptedNotDeleted_;
    int folderFiles_ = 0;  ///< the tracker's files in the folder, set-aside ones included
    std::uint64_t folderBytes_ = 0;
    std::int64_t eventsDroppedForSpace_ = 0;  ///< since the disk last had room
    std::int64_t failedAppends_ = 0;          ///< since an event was last written
    std::uint64_t bytesSinceSpaceCheck_ = 0;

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
