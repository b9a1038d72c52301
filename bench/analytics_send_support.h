#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "analytics/analytics_config.h"
#include "analytics/analytics_event_logger.h"
#include "analytics/tracker.h"
#include "analytics_bench_support.h"

namespace analytics_bench {

/// Counts the event files the tracker reports as sent or failed.
class SendCounter : public analytics::AnalyticsEventLogger {
public:
    void LogEventsSentSuccessfully(const std::vector<std::string>&) override { ++done; }
    void LogEventsSentError(const std::vector<std::string>&, std::string_view) override { ++done; }
    std::atomic<int> done{0};
};

/// A size field of /proc/self/status ("VmRSS:", "VmHWM:") in kilobytes; 0 when absent.
inline long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::atol(line.c_str() + std::strlen(field));
    }
    return 0;
}

/// Resets the process's peak memory to its current size; returns that size in kilobytes.
inline long ResetPeakKilobytes() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKilobytes("VmRSS:");
}

/// A started tracker rooted at `root` that sends to `url` and reports its sends to `counter`.
inline std::unique_ptr<analytics::Tracker> CountedTracker(const std::filesystem::path& root,
                                                          const std::string& url,
                                                          std::shared_ptr<SendCounter> counter) {
    auto tracker = std::make_unique<analytics::Tracker>(root);
    tracker->Api().SetEventLogger(std::move(counter));
    tracker->Init(std::make_shared<analytics::AnalyticsConfig>(3600), std::nullopt, url);
    return tracker;
}

/// A gateway on loopback that accepts every push, served on its own thread until destroyed.
class LoopbackGateway {
public:
    LoopbackGateway(std::size_t threads, std::size_t keepAliveMaxCount) {
        server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server_.set_keep_alive_max_count(keepAliveMaxCount);
        server_.set_tcp_nodelay(true);  // else each answer waits for a delayed acknowledgement
        server_.Post("/push-analytics", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("OK", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackGateway() {
        server_.stop();
        thread_.join();
    }
    LoopbackGateway(const LoopbackGateway&) = delete;
    LoopbackGateway& operator=(const LoopbackGateway&) = delete;

    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/push-analytics";
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

/// One event file's content: `events` lines of the typical event.
inline std::string EventFileContent(int events) {
    FullParameters parameters;
    std::string line = TypicalEvent(parameters).ToJson() + "\n";
    std::string content;
    for (int i = 0; i < events; ++i)
        content += line;
    return content;
}

/// Writes `files` event files of `content` where the tracker rooted at `root` looks for its
/// backlog; returns that folder.
inline std::filesystem::path WriteEventFiles(const std::filesystem::path& root, int files,
                                             const std::string& content) {
    std::filesystem::path events = root / "ZarnikAnalyticsSDK";
    std::filesystem::create_directories(events);
    for (int f = 0; f < files; ++f) {
        std::ofstream(events / ("events_" + std::to_string(1000 + f) + ".jsonl")) << content;
    }
    return events;
}

}  // namespace analytics_bench
