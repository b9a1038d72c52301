#include "analytics/tracker.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/analytics_log.h"
#include "analytics/event_file_reader.h"
#include "analytics/event_files.h"
#include "analytics/io_error.h"

namespace analytics {
namespace {

std::string FolderOf(const std::filesystem::path& dataFolder) {
    std::string folder = dataFolder.string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/ZarnikAnalyticsSDK/";
}

}  // namespace

// Completions of sends may arrive on the HTTP client's thread after the tracker is gone (a
// client given by SetHttpClient can outlive it); they reach the tracker only through this.
struct Tracker::Lifeline {
    explicit Lifeline(Tracker* t) : tracker(t) {}
    std::mutex mutex;
    Tracker* tracker;
};

Tracker::Tracker(const std::filesystem::path& dataFolder, Clock clock)
    : persistenceFolder_(FolderOf(dataFolder)),
      clock_(std::move(clock)),
      lifeline_(std::make_shared<Lifeline>(this)) {}

Tracker::~Tracker() {
    _flushEventsTimer.reset();
    std::lock_guard lock(lifeline_->mutex);
    lifeline_->tracker = nullptr;
}

std::chrono::system_clock::time_point Tracker::Now() const {
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

void Tracker::Init(std::shared_ptr<const IConfig> config, std::optional<std::string> proxyServer,
                   std::optional<std::string> gatewayUrl) {
    if (initialized_ || !config) return;
    _config = std::move(config);
    {
        std::lock_guard lock(FileAccess);
        UpdateCurrentEventsFileName();
    }
    try {
        files::CreateFolder(persistenceFolder_);
    } catch (const IoError& error) {
        AnalyticsLog::CustomLoggerLogE(TAG, error);
    }
    api_.SetAnalyticsGatewayUrl(std::move(gatewayUrl));
    api_.SetProxyServer(std::move(proxyServer));
    initialized_ = true;
    int seconds = _config->GetSenderWaitIntervalSeconds();
    if (seconds <= 0) {
        AnalyticsLog::LogE(TAG, "The sender wait interval is " + std::to_string(seconds) +
                                    " seconds; no timer runs, so events are recorded but not sent");
        return;
    }
    _flushEventsTimer =
        std::make_unique<PeriodicTimer>(std::chrono::seconds(seconds), [this] { OnTimedEvent(); });
    _flushEventsTimer->Start();
}

// Called with FileAccess held. Names only ever move forward, and never to a file that exists:
// a second name taken within one second would otherwise equal the first and send new events
// into a file that a pass has listed, read, and will delete once it is accepted.
void Tracker::UpdateCurrentEventsFileName() {
    auto now = std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
    std::int64_t seconds = std::max<std::int64_t>(now, lastFileSeconds_ + 1);
    auto pathFor = [this](std::int64_t s) {
        return persistenceFolder_ + "events_" + std::to_string(s) + ".jsonl";
    };
    while (files::Exists(pathFor(seconds)))
        ++seconds;
    lastFileSeconds_ = seconds;
    _lastFilePath = pathFor(seconds);
    _eventNumberInFile = 0;
    AnalyticsLog::Log(TAG, "Events file name updated");
}

std::future<void> Tracker::TrackEvent(const KelEvent& e) {
    auto finished = [] {
        std::promise<void> done;
        done.set_value();
        return done.get_future();
    };
    if (!initialized_) {
        AnalyticsLog::LogE(TAG, "An event was tracked before Init and is dropped");
        return finished();
    }
    const std::vector<std::string>& enabled = _config->EnabledEvents();
    if (!enabled.empty() &&
        std::find(enabled.begin(), enabled.end(), e.GetName()) == enabled.end()) {
        AnalyticsLog::Log(TAG, "Event ignored: ", e.GetName());
        return finished();
    }
    // The event cannot change, so its text is the same wherever it is made: made here, it
    // leaves the background task nothing but the write.
    std::string line = e.ToJson();
    AnalyticsLog::Log(TAG, "Track event: ", line);
    line.push_back('\n');
    PendingLine pending{std::move(line), {}};
    std::future<void> written = pending.written.get_future();
    bool first = false;
    {
        std::lock_guard lock(pendingMutex_);
        first = pendingLines_.empty();
        pendingLines_.push_back(std::move(pending));
    }
    // One task writes every line queued before it runs.
    if (first) tasks_.Run([this] { AppendPendingLines(); });
    return written;
}

void Tracker::AppendPendingLines() {
    std::vector<PendingLine> lines;
    {
        std::lock_guard lock(pendingMutex_);
        lines.swap(pendingLines_);
    }
    {
        std::lock_guard lock(FileAccess);
        // The lines that go to one file are appended in one open, write and close.
        std::string text;
        for (const PendingLine& pending : lines) {
            text += pending.line;
            if (++_eventNumberInFile > _config->GetMaxNumberOfEventsPerFile()) {
                AppendText(text);
                text.clear();
                UpdateCurrentEventsFileName();
            }
        }
        if (!text.empty()) AppendText(text);
    }
    for (PendingLine& pending : lines)
        pending.written.set_value();
}

void Tracker::AppendText(const std::string& text) {
    try {
        try {
            files::AppendText(_lastFilePath, text);
        } catch (const IoError& error) {
            if (error.Kind() != IoErrorKind::DirectoryNotFound) throw;
            // The folder was deleted while running: make it again rather than lose every
            // event until the next start.
            files::CreateFolder(persistenceFolder_);
            AnalyticsLog::LogW(TAG, "The events folder " + persistenceFolder_ +
                                        " was missing and has been created again");
            files::AppendText(_lastFilePath, text);
        }
    } catch (const IoError& error) {
        // A failed write may have left part of a line: the next event goes to a fresh file, so
        // that it is not glued to the broken one.
        UpdateCurrentEventsFileName();
        AnalyticsLog::CustomLoggerLogE(TAG, error);
    } catch (const std::exception& error) {
        AnalyticsLog::CustomLoggerReportE(error);
        AnalyticsLog::CustomLoggerLogE(TAG, error);
    }
}

void Tracker::Start() {
    if (_flushEventsTimer) _flushEventsTimer->Start();
}

void Tracker::Stop() {
    if (_flushEventsTimer) _flushEventsTimer->Stop();
}

void Tracker::OnTimedEvent() {
    try {
        RetrieveAndSendEvents();
    } catch (const std::exception& error) {
        AnalyticsLog::CustomLoggerLogE(TAG, error);
        AnalyticsLog::CustomLoggerReportE(error);
    } catch (...) {
        std::runtime_error error("a send pass failed with an unknown exception");
        AnalyticsLog::CustomLoggerLogE(TAG, error);
        AnalyticsLog::CustomLoggerReportE(error);
    }
}

void Tracker::RetrieveAndSendEvents() {
    AnalyticsLog::Log(TAG, "Retrieve events");
    if (!initialized_) return;
    if (!api_.AnalyticsGatewayUrl()) {
        // Without a gateway the files wait on disk for a run that has one.
        AnalyticsLog::Log(TAG, "No gateway URL: nothing is sent");
        return;
    }
    std::vector<files::FileEntry> listed;
    try {
        listed = files::ListByCreationTime(persistenceFolder_);
    } catch (const IoError& error) {
        if (error.Kind() != IoErrorKind::AccessDenied) throw;
        AnalyticsLog::CustomLoggerLogE(
            TAG, IoError(IoErrorKind::AccessDenied,
                         "The user doesn't have access to " + persistenceFolder_));
        return;
    }
    if (listed.empty()) return;
    {
        std::lock_guard lock(FileAccess);
        UpdateCurrentEventsFileName();
    }
    for (const files::FileEntry& file : listed) {
        if (RetryDelete(file.name, file.path)) continue;
        if (!SaveFileToSend(file.name)) continue;
        EventFileContent content;
        {
            std::lock_guard lock(FileAccess);
            AnalyticsLog::Log(TAG, "Found '", file.name, "' File");
            try {
                content = ReadEventFile(files::ReadAll(file.path));
            } catch (const IoError& error) {
                if (error.Kind() == IoErrorKind::FileNotFound) {
                    // Sent and deleted by an overlapping pass since it was listed.
                    std::lock_guard queueLock(queueMutex_);
                    _queue.erase(std::string(FILE_PREFIX) + file.name);
                    continue;
                }
                AnalyticsLog::CustomLoggerLogE(TAG, error);
            } catch (const std::exception& error) {
                AnalyticsLog::CustomLoggerReportE(error);
                AnalyticsLog::CustomLoggerLogE(TAG, error);
            }
        }
        if (content.rejectedLines > 0) {
            AnalyticsLog::LogW(TAG, "Left out " + std::to_string(content.rejectedLines) +
                                        " line(s) of '" + file.name +
                                        "' that are not whole events");
        }
        SendAndDeleteFiles(file.name, file.path, std::move(content.events));
    }
}

// A file the gateway accepted but that could not be deleted is not sent again; its deletion
// is tried again at every pass instead.
bool Tracker::RetryDelete(const std::string& name, const std::string& path) {
    std::lock_guard lock(FileAccess);
    if (!acceptedNotDeleted_.contains(name)) return false;
    try {
        files::Remove(path);
        acceptedNotDeleted_.erase(name);
        AnalyticsLog::Log(TAG, "Delete file: '", name, "' File");
    } catch (const IoError&) {
        AnalyticsLog::Log(TAG, "The file '", name, "' still cannot be deleted");
    }
    return true;
}

bool Tracker::SaveFileToSend(const std::string& name) {
    std::string key = std::string(FILE_PREFIX) + name;
    std::lock_guard lock(queueMutex_);
    auto it = _queue.find(key);
    if (it == _queue.end()) {
        _queue.emplace(std::move(key), FileProcessInfo{});
        return true;
    }
    FileProcessInfo& info = it->second;
    if (info.Status == FileProcessStatus::InProcess) {
        AnalyticsLog::Log(TAG, "The file '", name, "' is being processed");
        return false;
    }
    if (info.NextProcessDate && *info.NextProcessDate > Now()) {
        AnalyticsLog::Log(TAG, "Too early to reprocess the file '", name, "'");
        return false;
    }
    info.Status = FileProcessStatus::InProcess;
    return true;
}

void Tracker::SendAndDeleteFiles(const std::string& name, const std::string& path,
                                 std::vector<std::string> events) {
    // An empty file stays claimed, and so untouched, until the next start.
    if (events.empty()) return;
    AnalyticsLog::Log(TAG, "Send and delete file '", name, "' File");
    api_.SendEvents(std::move(events), [lifeline = lifeline_, name, path](bool succeeded) {
        std::lock_guard lock(lifeline->mutex);
        if (lifeline->tracker) {
            lifeline->tracker->OnSendCompleted(name, path, succeeded);
        }
    });
}

void Tracker::OnSendCompleted(const std::string& name, const std::string& path, bool succeeded) {
    std::string key = std::string(FILE_PREFIX) + name;
    if (succeeded) {
        std::lock_guard lock(FileAccess);
        AnalyticsLog::Log(TAG, "Delete file: '", name, "' File");
        {
            std::lock_guard queueLock(queueMutex_);
            _queue.erase(key);
        }
        try {
            files::Remove(path);
        } catch (const IoError& error) {
            acceptedNotDeleted_.insert(name);
            AnalyticsLog::CustomLoggerLogE(TAG, error);
            throw;
        }
        return;
    }
    std::lock_guard queueLock(queueMutex_);
    auto it = _queue.find(key);
    if (it == _queue.end()) return;
    FileProcessInfo& info = it->second;
    info.Status = FileProcessStatus::Waiting;
    ++info.NumberOfTries;
    size_t index = std::min<size_t>(static_cast<size_t>(info.NumberOfTries), _backOffDelays.size());
    int delay = _backOffDelays[index - 1];
    AnalyticsLog::Log(TAG, "Retry pushing '", name, "' file in ", delay, " seconds");
    info.NextProcessDate = Now() + std::chrono::seconds(delay);
}

}  // namespace analytics
