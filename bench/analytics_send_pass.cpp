// One send pass of 100 files of 51 events to a gateway on loopback: the time until every file
// is accepted and deleted, and the peak memory of the process during the pass.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "analytics/analytics_config.h"
#include "analytics/analytics_event_logger.h"
#include "analytics/tracker.h"
#include "analytics_bench_support.h"

namespace {

constexpr int kFiles = 100;
constexpr int kEventsPerFile = 51;

class Counter : public analytics::AnalyticsEventLogger {
public:
    void LogEventsSentSuccessfully(const std::vector<std::string>&) override { ++done; }
    void LogEventsSentError(const std::vector<std::string>&, std::string_view) override { ++done; }
    std::atomic<int> done{0};
};

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::atol(line.c_str() + std::strlen(field));
    }
    return 0;
}

void BM_SendPass100Files(benchmark::State& state) {
    httplib::Server gateway;
    gateway.new_task_queue = [] { return new httplib::ThreadPool(64); };
    gateway.set_keep_alive_max_count(100000);
    gateway.set_tcp_nodelay(true);  // else each answer waits for a delayed acknowledgement
    std::atomic<long> received{0};
    gateway.Post("/push-analytics", [&](const httplib::Request& req, httplib::Response& res) {
        received += static_cast<long>(req.body.size());
        res.set_content("OK", "text/plain");
    });
    int port = gateway.bind_to_any_port("127.0.0.1");
    std::thread server([&] { gateway.listen_after_bind(); });
    while (!gateway.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/push-analytics";

    analytics_bench::FullParameters parameters;
    std::string line = analytics_bench::TypicalEvent(parameters).ToJson() + "\n";
    std::string content;
    for (int i = 0; i < kEventsPerFile; ++i)
        content += line;

    long peakIncrease = 0;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        analytics_bench::BenchFolder folder;
        std::filesystem::path events = folder.Path() / "ZarnikAnalyticsSDK";
        std::filesystem::create_directories(events);
        for (int f = 0; f < kFiles; ++f) {
            std::ofstream(events / ("events_" + std::to_string(1000 + f) + ".jsonl")) << content;
        }
        auto counter = std::make_shared<Counter>();
        auto tracker = std::make_unique<analytics::Tracker>(folder.Path());
        tracker->Api().SetEventLogger(counter);
        tracker->Init(std::make_shared<analytics::AnalyticsConfig>(3600), std::nullopt, url);
        std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
        long before = StatusKilobytes("VmRSS:");
        state.ResumeTiming();

        tracker->OnTimedEvent();
        while (counter->done < kFiles)
            std::this_thread::sleep_for(std::chrono::microseconds(200));

        state.PauseTiming();
        peak = std::max(peak, StatusKilobytes("VmHWM:"));
        peakIncrease = std::max(peakIncrease, StatusKilobytes("VmHWM:") - before);
        if (!std::filesystem::is_empty(events)) state.SkipWithError("files left after the pass");
        tracker.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_increase_MB"] = static_cast<double>(peakIncrease) / 1024.0;
    state.counters["body_MB"] = static_cast<double>(content.size() * kFiles) / (1024.0 * 1024.0);
    gateway.stop();
    server.join();
}
BENCHMARK(BM_SendPass100Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
