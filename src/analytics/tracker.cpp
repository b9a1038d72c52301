#include "analytics/tracker.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/analytics_log.h"
#include "analytics/event_file_reader.h"
#include "analytics/event_files.h"
#include "analytics/io_error.h"

namespace analytics {
namespace {

bool IsDecimalSeconds(std::string_view digits) {
    if (digits.empty() || digits.size() > 19) return false;
    if (digits.size() > 1 && digits.front() == '0') return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool IsSetAsideName(std::string_view name) {
    if (!name.ends_with(Tracker::SET_ASIDE_SUFFIX)) return false;
    name.remove_suffix(Tracker::SET_ASIDE_SUFFIX.size());
    return Tracker::IsEventFileName(name);
}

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

Tracker::Tracker(const std::filesystem::path& dataFolder, Clock clock,
                 const AnalyticsLimits& limits)
    : persistenceFolder_(FolderOf(dataFolder)),
      clock_(std::move(clock)),
      limits_(limits),
      lifeline_(std::make_shared<Lifeline>(this)),
      api_(limits) {}

Tracker::~Tracker() {
    closing_ = true;
    _flushEventsTimer.reset();
    std::lock_guard lock(lifeline_->mutex);
    lifeline_->tracker = nullptr;
}

bool Tracker::IsEventFileName(std::string_view name) {
    constexpr std::string_view prefix = "events_";
    constexpr std::string_view suffix = ".jsonl";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    if (name.size() < prefix.size() + suffix.size()) return false;
    return IsDecimalSeconds(
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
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
    // Counted on the background task, ahead of every append: a large folder is listed off the
    // caller's thread.
    tasks_.Run([this] {
        std::lock_guard lock(FileAccess);
        CountFolder();
        bytesSinceSpaceCheck_ = limits_.diskReserveBytes;  // the first append asks
    });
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
            const std::string& line = pending.line;
            if (!HasRoomOnDisk(line.size())) continue;
            bool newFile = _eventNumberInFile == 0;
            if (folderBytes_ + text.size() + line.size() > limits_.maxFolderBytes ||
                (newFile && folderFiles_ + 1 > limits_.maxFolderFiles)) {
                // The trim may delete the current file: what is held for it goes out first.
                if (!text.empty()) AppendText(text);
                text.clear();
                TrimFolder(line.size());
            }
            text += line;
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
        bool created;
        try {
            created = files::AppendText(_lastFilePath, text);
        } catch (const IoError& error) {
            if (error.Kind() != IoErrorKind::DirectoryNotFound) throw;
            // The folder was deleted while running: make it again rather than lose every
            // event until the next start.
            files::CreateFolder(persistenceFolder_);
            folderFiles_ = 0;
            folderBytes_ = 0;
            AnalyticsLog::LogW(TAG, "The events folder " + persistenceFolder_ +
                                        " was missing and has been created again");
            created = files::AppendText(_lastFilePath, text);
        }
        folderBytes_ += text.size();
        if (created) ++folderFiles_;
        if (failedAppends_ > 0) {
            AnalyticsLog::LogW(TAG, "Events are written again, after " +
                                        std::to_string(failedAppends_) + " failed write(s)");
            failedAppends_ = 0;
        }
    } catch (const IoError& error) {
        // A failed write leaves the file as it was; the next event still goes to a fresh file,
        // in case the failure left something the reader would glue it to.
        UpdateCurrentEventsFileName();
        // A folder that takes no file fails every event: one error for the run of them.
        if (failedAppends_++ == 0) {
            AnalyticsLog::CustomLoggerLogE(TAG, error);
        } else {
            AnalyticsLog::Log(TAG, error.what());
        }
    } catch (const std::exception& error) {
        AnalyticsLog::CustomLoggerReportE(error);
        AnalyticsLog::CustomLoggerLogE(TAG, error);
    }
}

// Called with FileAccess held. The player's progress shares the disk: events give way before
// the preference store could fail to commit.
bool Tracker::HasRoomOnDisk(std::uint64_t bytes) {
    // Asked again only after a slice of the reserve has been written, or while short: the
    // reserve stays nearly whole, and most appends cost no extra system call.
    const std::uint64_t slice = limits_.diskReserveBytes / 32;
    if (eventsDroppedForSpace_ == 0 && bytesSinceSpaceCheck_ + bytes < slice) {
        bytesSinceSpaceCheck_ += bytes;
        return true;
    }
    bytesSinceSpaceCheck_ = bytes;
    std::optional<std::uint64_t> free = files::FreeBytes(persistenceFolder_);
    if (!free || *free >= limits_.diskReserveBytes + bytes) {
        if (eventsDroppedForSpace_ > 0) {
            AnalyticsLog::LogW(
                TAG, "There is room on the disk again: " + std::to_string(eventsDroppedForSpace_) +
                         " event(s) were dropped while it was short");
            eventsDroppedForSpace_ = 0;
        }
        return true;
    }
    if (eventsDroppedForSpace_++ == 0) {
        AnalyticsLog::LogW(TAG, "Only " + std::to_string(*free) +
                                    " bytes are free on the disk of " + persistenceFolder_ +
                                    ", less than the " + std::to_string(limits_.diskReserveBytes) +
                                    " kept for the player's progress: new events are dropped "
                                    "until there is room");
    }
    return false;
}

// Called with FileAccess held.
void Tracker::CountFolder() {
    files::FolderUsage usage;
    try {
        usage = files::MeasureFolder(persistenceFolder_, [](std::string_view name) {
            return IsEventFileName(name) || IsSetAsideName(name);
        });
    } catch (const IoError&) {
        // The pass and the appends report what is wrong with the folder.
    }
    folderFiles_ = usage.files;
    folderBytes_ = usage.bytes;
}

// Called with FileAccess held. Deletes the tracker's oldest files until the folder is back under
// nine tenths of its caps, so that the next ones do not each cost a listing and a warning.
// Set-aside files hold nothing that could be sent: they go first.
void Tracker::TrimFolder(std::uint64_t pendingBytes) {
    std::vector<files::FileEntry> listed;
    try {
        listed = files::ListByCreationTime(persistenceFolder_);
    } catch (const IoError&) {
        return;
    }
    std::vector<files::FileEntry> ours;
    for (files::FileEntry& file : listed) {
        if (IsSetAsideName(file.name)) ours.push_back(std::move(file));
    }
    for (files::FileEntry& file : listed) {
        if (IsEventFileName(file.name)) ours.push_back(std::move(file));
    }
    int count = static_cast<int>(ours.size());
    std::uint64_t bytes = 0;
    for (const files::FileEntry& file : ours)
        bytes += file.size;
    const std::uint64_t lowBytes = limits_.maxFolderBytes - limits_.maxFolderBytes / 10;
    const int lowFiles = limits_.maxFolderFiles - limits_.maxFolderFiles / 10;
    int dropped = 0;
    std::uint64_t droppedBytes = 0;
    for (const files::FileEntry& file : ours) {
        if (bytes + pendingBytes <= lowBytes && count + 1 <= lowFiles) break;
        try {
            files::Remove(file.path);
        } catch (const IoError& error) {
            AnalyticsLog::CustomLoggerLogE(TAG, error);
            continue;
        }
        --count;
        bytes -= file.size;
        ++dropped;
        droppedBytes += file.size;
        acceptedNotDeleted_.erase(file.name);
        Forget(file.name);
        if (file.path == _lastFilePath) UpdateCurrentEventsFileName();
    }
    folderFiles_ = count;
    folderBytes_ = bytes;
    if (dropped > 0) {
        AnalyticsLog::LogW(TAG, "The events folder went past its cap of " +
                                    std::to_string(limits_.maxFolderFiles) + " files or " +
                                    std::to_string(limits_.maxFolderBytes) + " bytes: its " +
                                    std::to_string(dropped) + " oldest file(s), " +
                                    std::to_string(droppedBytes) + " bytes, were deleted");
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
    // Anything else in the folder is not ours to send or delete. Files in flight or waiting for
    // their retry delay are left out here, so that they never crowd out the files behind them.
    std::vector<files::FileEntry> listed;
    try {
        listed = files::ListOldest(
            persistenceFolder_,
            [this](std::string_view name) { return IsEventFileName(name) && IsDue(name); },
            static_cast<size_t>(std::max(1, limits_.maxFilesPerPass)));
    } catch (const IoError& error) {
        if (error.Kind() != IoErrorKind::AccessDenied) throw;
        AnalyticsLog::CustomLoggerLogE(
            TAG, IoError(IoErrorKind::AccessDenied,
                         "The user doesn't have access to " + persistenceFolder_));
        return;
    }
    if (listed.empty()) return;
    std::deque<files::FileEntry> ours(std::make_move_iterator(listed.begin()),
                                      std::make_move_iterator(listed.end()));
    listed.clear();
    {
        std::lock_guard lock(FileAccess);
        UpdateCurrentEventsFileName();
    }
    {
        std::lock_guard lock(sendMutex_);
        backlog_ = std::move(ours);
    }
    SendBacklog();
}

// Takes files from the backlog while the in-flight caps allow. Each finished send calls it
// again, so a backlog of any length goes out a few files at a time, with the memory of a few.
void Tracker::SendBacklog() {
    const int maxFiles = std::max(1, limits_.maxFilesInFlight);
    while (!closing_) {
        files::FileEntry file;
        {
            std::lock_guard lock(sendMutex_);
            if (backlog_.empty() || filesInFlight_ >= maxFiles) return;
            if (filesInFlight_ > 0 &&
                bytesInFlight_ + backlog_.front().size > limits_.maxBytesInFlight) {
                return;
            }
            file = std::move(backlog_.front());
            backlog_.pop_front();
            ++filesInFlight_;
            bytesInFlight_ += file.size;
        }
        if (!SendFile(file)) {
            std::lock_guard lock(sendMutex_);
            --filesInFlight_;
            bytesInFlight_ -= file.size;
        }
    }
}

// Called when a send has finished: frees its place and lets the backlog go on, on the
// background task rather than on the HTTP client's thread.
void Tracker::EndSend(std::uint64_t reservedBytes) {
    {
        std::lock_guard lock(sendMutex_);
        --filesInFlight_;
        bytesInFlight_ -= reservedBytes;
    }
    if (!closing_) tasks_.Run([this] { SendBacklog(); });
}

// True when a request was started for the file.
bool Tracker::SendFile(const files::FileEntry& file) {
    if (RetryDelete(file)) return false;
    if (!SaveFileToSend(file.name)) return false;
    if (file.size > limits_.maxFileBytes) {
        SetAside(file, "it is larger than the limit of " + std::to_string(limits_.maxFileBytes) +
                           " bytes");
        return false;
    }
    EventFileContent content;
    std::uint64_t bytes = 0;
    {
        std::lock_guard lock(FileAccess);
        AnalyticsLog::Log(TAG, "Found '", file.name, "' File");
        try {
            EventFileReader reader;
            bytes = files::ReadInPieces(file.path, limits_.maxFileBytes,
                                        [&](std::string_view piece) { reader.Add(piece); });
            content = reader.Finish();
        } catch (const IoError& error) {
            if (error.Kind() == IoErrorKind::FileNotFound) {
                // Sent and deleted by an overlapping pass since it was listed.
                Forget(file.name);
                return false;
            }
            AnalyticsLog::CustomLoggerLogE(TAG, error);
        } catch (const std::exception& error) {
            AnalyticsLog::CustomLoggerReportE(error);
            AnalyticsLog::CustomLoggerLogE(TAG, error);
        }
    }
    if (content.events.empty() && content.rejectedLines > 0) {
        SetAside(file, "none of its " + std::to_string(content.rejectedLines) +
                           " line(s) is a whole event");
        return false;
    }
    if (content.rejectedLines > 0) {
        AnalyticsLog::LogW(TAG, "Left out " + std::to_string(content.rejectedLines) +
                                    " line(s) of '" + file.name + "' that are not whole events");
    }
    return SendAndDeleteFiles(file, bytes, std::move(content.events));
}

// A file that can never be sent is kept for inspection under a name that is not read again,
// rather than read, warned about and kept at every start.
void Tracker::SetAside(const files::FileEntry& file, const std::string& why) {
    std::string aside = file.name + std::string(SET_ASIDE_SUFFIX);
    {
        std::lock_guard lock(FileAccess);
        try {
            files::Rename(file.path, persistenceFolder_ + aside);
        } catch (const IoError& error) {
            // It stays claimed, and so unread, until the next start.
            AnalyticsLog::CustomLoggerLogE(TAG, error);
            return;
        }
    }
    Forget(file.name);
    AnalyticsLog::LogW(TAG, "'" + file.name + "' is not sent: " + why + "; it is kept as '" +
                                aside + "' and not read again");
}

void Tracker::Forget(const std::string& name) {
    std::lock_guard lock(queueMutex_);
    _queue.erase(std::string(FILE_PREFIX) + name);
}

// A file the gateway accepted but that could not be deleted is not sent again; its deletion
// is tried again at every pass instead.
bool Tracker::RetryDelete(const files::FileEntry& file) {
    std::lock_guard lock(FileAccess);
    if (!acceptedNotDeleted_.contains(file.name)) return false;
    try {
        if (files::Remove(file.path)) {
            --folderFiles_;
            folderBytes_ -= std::min(folderBytes_, file.size);
        }
        acceptedNotDeleted_.erase(file.name);
        AnalyticsLog::Log(TAG, "Delete file: '", file.name, "' File");
    } catch (const IoError&) {
        AnalyticsLog::Log(TAG, "The file '", file.name, "' still cannot be deleted");
    }
    return true;
}

// Whether a claim of the file could succeed now; the claim itself decides.
bool Tracker::IsDue(std::string_view name) {
    std::string key = std::string(FILE_PREFIX) + std::string(name);
    std::lock_guard lock(queueMutex_);
    auto it = _queue.find(key);
    if (it == _queue.end()) return true;
    const FileProcessInfo& info = it->second;
    if (info.Status == FileProcessStatus::InProcess) return false;
    return !info.NextProcessDate || *info.NextProcessDate <= Now();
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

bool Tracker::SendAndDeleteFiles(const files::FileEntry& file, std::uint64_t bytes,
                                 std::vector<std::string> events) {
    // An empty file stays claimed, and so untouched, until the next start.
    if (events.empty()) return false;
    AnalyticsLog::Log(TAG, "Send and delete file '", file.name, "' File");
    api_.SendEvents(std::move(events), [lifeline = lifeline_, file, bytes](bool succeeded) {
        std::lock_guard lock(lifeline->mutex);
        Tracker* tracker = lifeline->tracker;
        if (!tracker) return;
        try {
            tracker->OnSendCompleted(file.name, file.path, bytes, succeeded);
        } catch (...) {
            tracker->EndSend(file.size);
            throw;
        }
        tracker->EndSend(file.size);
    });
    return true;
}

void Tracker::OnSendCompleted(const std::string& name, const std::string& path, std::uint64_t bytes,
                              bool succeeded) {
    std::string key = std::string(FILE_PREFIX) + name;
    if (succeeded) {
        std::lock_guard lock(FileAccess);
        AnalyticsLog::Log(TAG, "Delete file: '", name, "' File");
        {
            std::lock_guard queueLock(queueMutex_);
            _queue.erase(key);
        }
        try {
            // Gone already when the folder's cap dropped it while it was in flight.
            if (files::Remove(path)) {
                --folderFiles_;
                folderBytes_ -= std::min(folderBytes_, bytes);
            }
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
