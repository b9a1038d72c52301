/*
 * Supplies the surroundings that analytics tests run in: a scratch folder, a local HTTP gateway,
 * filled context parameters, a clock moved by hand, and recorders for logs and sent batches. A
 * test typically starts a gateway, points the sender at its Url(), and polls with WaitUntil until
 * a recorder or the gateway shows the expected count. Gateway handlers run on server threads, so
 * the recorders and the clock guard their state with a mutex or atomics and hand out copies.
 * Objects that give out callbacks capturing themselves have to outlive the users of those
 * callbacks.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analytics/analytics_event_logger.h"
#include "analytics/i_kel_custom_log.h"
#include "analytics/kel_event.h"
#include "analytics/kel_event_basic_parameters.h"
#include "engine/log/log.h"

namespace analytics_test {

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary directory, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X's in place with a unique suffix, so the pattern has to be a
        // writable string.
        std::string pattern = (fs::temp_directory_path() / "hoopdrop-analytics-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken the folder's write permission away, which would keep its entries
        // from being deleted. The permission is given back to the top folder only. Both calls
        // report through the error code, so the destructor does not throw.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

/// The whole content of a file, as bytes; empty when it cannot be read.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// True when text has the shape of pattern: '9' stands for a decimal digit, 'x' for a
/// lower-case hexadecimal digit, any other character for itself.
inline bool HasShape(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool digit = c >= '0' && c <= '9';
        bool hex = digit || (c >= 'a' && c <= 'f');
        // A '9' or 'x' in the pattern cannot demand that very character: "9x" accepts "4f" and
        // "77" but not "f4", since f is no decimal digit.
        if (pattern[i] == '9' ? !digit : pattern[i] == 'x' ? !hex : c != pattern[i]) return false;
    }
    return true;
}

/// Waits until the condition holds, for at most the timeout; true when it held.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    // The steady clock keeps the timeout right even when the system time is changed.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so even a zero timeout tests it once. It runs
    // on the calling thread, and whatever it reads from other threads needs its own locking.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// A real HTTP gateway on loopback. Each batch is answered as Behaviour says.
class TestGateway {
public:
    // The handler looks at hang, then endlessBody, then drop, and the first one set decides; body
    // is sent only when none is. With drop or hang the status is not applied either.
    struct Answer {
        int status = 200;
        std::string body = "OK";
        bool drop = false;  ///< close the connection after the headers, before any body
        bool hang = false;  ///< never answer (until the gateway stops)
        /// Answer the status with a body that never ends: 128 KiB, then nothing more until the
        /// gateway stops. Chunked, or announced by a Content-Length of 1 GB.
        bool endlessBody = false;
        // Read only together with endlessBody.
        bool announceLength = false;
    };
    using Behaviour = std::function<Answer(const std::string& body)>;

    // Returns once the server is running, so a client can connect right away. The behaviour is
    // called on server threads, possibly several at once, and has to guard what it shares.
    explicit TestGateway(Behaviour behaviour = {}) : behaviour_(std::move(behaviour)) {
        // Enough threads that connections kept alive by the client never queue new ones.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        // Sends small answers at once instead of letting them wait for more data.
        server_.set_tcp_nodelay(true);
        server_.Post("/push-analytics",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         {
                             // The request is recorded before the answer is chosen, so
                             // RequestCount() also counts batches that hang or are dropped. The
                             // inner scope frees the mutex before the behaviour runs; otherwise a
                             // behaviour that calls Requests() would deadlock.
                             std::lock_guard lock(mutex_);
                             requests_.push_back({req.body, req.get_header_value("Content-Type")});
                         }
                         changed_.notify_all();
                         Answer answer = behaviour_ ? behaviour_(req.body) : Answer{};
                         if (answer.hang) {
                             std::unique_lock lock(mutex_);
                             // The wait gives the mutex up while it sleeps, so other requests are
                             // still recorded and answered; this one keeps its thread until the
                             // destructor sets stopping_.
                             changed_.wait(lock, [this] { return stopping_; });
                             return;
                         }
                         if (answer.endlessBody) {
                             res.status = answer.status;
                             auto provider = [this](size_t offset, httplib::DataSink& sink) {
                                 // offset is the number of body bytes sent so far: eight chunks of
                                 // 16 KiB bring it to 128 KiB, and the next call blocks here.
                                 // Returning false after the stop aborts the body instead of
                                 // finishing it.
                                 if (offset >= 128 * 1024) {
                                     std::unique_lock lock(mutex_);
                                     changed_.wait(lock, [this] { return stopping_; });
                                     return false;
                                 }
                                 std::string chunk(16 * 1024, 'x');
                                 return sink.write(chunk.data(), chunk.size());
                             };
                             if (answer.announceLength) {
                                 // The announced length is 2^30 bytes, of which only the first 128
                                 // KiB arrive, so a client that trusts the header goes on waiting.
                                 res.set_content_provider(
                                     size_t{1} << 30, "text/plain",
                                     [provider](size_t offset, size_t, httplib::DataSink& sink) {
                                         return provider(offset, sink);
                                     });
                             } else {
                                 res.set_chunked_content_provider("text/plain", provider);
                             }
                             return;
                         }
                         if (answer.drop) {
                             res.set_chunked_content_provider(
                                 "text/plain", [](size_t, httplib::DataSink&) { return false; });
                             return;
                         }
                         res.status = answer.status;
                         res.set_content(answer.body, "text/plain");
                     });
        // The system picks a free port, so gateways running side by side do not collide. Binding
        // before the thread starts means port_ is settled before Url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: waiting handlers are woken first, then the server is told to stop, then
    // its thread is joined. The server waits for its workers before listen_after_bind returns, so
    // a handler still asleep would make join block forever.
    ~TestGateway() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so a handler cannot test the flag, miss the notification and
            // then fall asleep.
            stopping_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/push-analytics";
    }

    struct Request {
        std::string body;
        std::string contentType;
    };
    // A copy, because server threads may append to the list while the caller reads it.
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

private:
    Behaviour behaviour_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<Request> requests_;
};

/// A context provider with every value filled; fields may be changed before use.
class TestParameters : public analytics::KelEventBasicParameters {
public:
    // These values are stored through the base class's setters; the remaining ones come from the
    // overrides below.
    TestParameters() {
        SetAppBundleId("com.zarnik.hoopdrop");
        SetAppVersion("1.4.0");
        SetZQVersion("3.2.1");
        SetMediation("max");
        SetSegmentationUuid("seg-1");
        SetAbTestUuid("ab-1");
        SetAbTestCohortUuid("cohort-1");
        SetAbTestVersionUuid("version-1");
    }

    // The getters read these fields on each call, so a change shows in whatever asks for them
    // afterwards.
    Text sessionId = "s-42";
    Text userId = "u-7";
    Text locale = "fr-FR";
    Text currentLevel = "3";
    Text installStore = "play";

    Text GetSessionId() const override { return sessionId; }
    std::int32_t GetSessionLength() const override { return 120; }
    std::int32_t GetSessionCount() const override { return 5; }
    Text GetUserId() const override { return userId; }
    Text GetLocale() const override { return locale; }
    Text GetConnectivity() const override { return "wifi"; }
    std::int32_t GetAppLaunchCount() const override { return 9; }
    std::int32_t GetGameCount() const override { return 31; }
    Text GetScreenResolution() const override { return "1080x1920"; }
    Text GetOSVersion() const override { return "Linux 6.1"; }
    Text GetManufacturer() const override { return "Acme"; }
    Text GetModel() const override { return "A1"; }
    Text GetDeveloperDeviceId() const override { return "dev-1"; }
    // The two consents differ, so mixing them up shows in the output.
    bool GetAdsConsentGiven() const override { return true; }
    bool GetAnalyticsConsentGiven() const override { return false; }
    Text GetPlatform() const override { return "Android"; }
    Text GetAdvertisingId() const override { return "ad-1"; }
    bool HasLimitAdTrackingEnabled() const override { return false; }
    Text GetCurrentLevel() const override { return currentLevel; }
    Text GetIdfaAuthorizationStatus() const override { return ""; }
    Text GetInstallStore() const override { return installStore; }
    Text GetFirstAppLaunchDate() const override { return "2024-01-02"; }
    // Absent, unlike the authorization status above, which is present but empty.
    Text GetAttributionDataName() const override { return std::nullopt; }
    Text GetAttributionDataUserId() const override { return "attr-u"; }
};

/// Builds an event with KelEvent::Create and returns it.
inline analytics::KelEvent MakeEvent(
    const std::string& name, std::optional<std::string> id = {},
    std::optional<std::string> data = {},
    const analytics::KelEventBasicParameters& parameters = TestParameters()) {
    // Create hands the event to a callback instead of returning it, so it is parked here. The
    // dereference at the end relies on Create having called back before it returns; use arguments
    // for which it does.
    std::optional<analytics::KelEvent> made;
    analytics::KelEvent::Create(
        name, parameters, std::move(data), std::nullopt, std::nullopt, std::nullopt,
        [&](analytics::KelEvent e) { made.emplace(std::move(e)); }, std::move(id));
    return std::move(*made);
}

/// Collects what event tracking logs and reports through a custom logger.
class CapturingLogger : public analytics::IKelCustomLog {
public:
    void LogException(std::string_view tag, const std::exception& exception) override {
        std::lock_guard lock(mutex_);
        // Tag and text are joined, so tag T and the exception "disk full" are kept as "T: disk
        // full".
        logged_.push_back(std::string(tag) + ": " + exception.what());
    }
    void ReportException(const std::exception& exception) override {
        std::lock_guard lock(mutex_);
        reported_.push_back(exception.what());
    }
    std::vector<std::string> Logged() const {
        std::lock_guard lock(mutex_);
        return logged_;
    }
    std::vector<std::string> Reported() const {
        std::lock_guard lock(mutex_);
        return reported_;
    }
    bool LoggedContains(std::string_view text) const {
        // Searches the copy from Logged(), which takes the lock itself; holding mutex_ here as
        // well would deadlock.
        for (const std::string& line : Logged()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> logged_;
    std::vector<std::string> reported_;
};

/// Counts the batches the sender finished, as the publisher's debug log hears of them.
class CountingEventLogger : public analytics::AnalyticsEventLogger {
public:
    // Counts batches and their events apart: batches of 3 and 2 events give Succeeded() 2 and
    // SucceededEvents() 5.
    void LogEventsSentSuccessfully(const std::vector<std::string>& events) override {
        succeeded_ += 1;
        succeededEvents_ += static_cast<int>(events.size());
    }
    void LogEventsSentError(const std::vector<std::string>&, std::string_view error) override {
        std::lock_guard lock(mutex_);
        errors_.emplace_back(error);
        // Raised after the text is stored, so a test that sees Failed() go up finds the message in
        // Errors().
        failed_ += 1;
    }
    int Succeeded() const { return succeeded_; }
    int SucceededEvents() const { return succeededEvents_; }
    int Failed() const { return failed_; }
    // Both counters only grow, so waiting for this sum to reach a number is sound even while
    // batches are still finishing.
    int Finished() const { return succeeded_ + failed_; }
    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    std::atomic<int> succeeded_{0};
    std::atomic<int> succeededEvents_{0};
    std::atomic<int> failed_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
};

/// A clock for the tracker that moves only when told.
class ManualClock {
public:
    // Starts at the real time, then stands still until Advance.
    ManualClock() : now_(std::chrono::system_clock::now()) {}
    std::chrono::system_clock::time_point Now() const {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void Advance(std::chrono::milliseconds step) {
        std::lock_guard lock(mutex_);
        now_ += step;
    }
    // The function refers to this clock, so the clock has to outlive whoever holds the function.
    // Later advances are seen through it.
    std::function<std::chrono::system_clock::time_point()> Function() {
        return [this] { return Now(); };
    }

private:
    mutable std::mutex mutex_;
    std::chrono::system_clock::time_point now_;
};

// The engine's warnings and errors, which is where AnalyticsLog writes without a custom logger.
class EngineLogCapture {
public:
    EngineLogCapture() {
        // The callback captures this, which is why the destructor unsubscribes. Lines logged
        // before construction are not held.
        id_ = engine::log::Subscribe(
            [this](engine::LogType, std::string_view message, std::string_view) {
                std::lock_guard lock(mutex_);
                lines_.emplace_back(message);
            });
    }
    ~EngineLogCapture() { engine::log::Unsubscribe(id_); }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    int Count(std::string_view text) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& l : lines_) {
            if (l.find(text) != std::string::npos) ++count;
        }
        return count;
    }
    std::vector<std::string> Matching(std::string_view text) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const std::string& l : lines_) {
            if (l.find(text) != std::string::npos) found.push_back(l);
        }
        return found;
    }

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace analytics_test
