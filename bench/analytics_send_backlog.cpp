// Sending a backlog of 0, 1,000 and 10,000 event files of 10 events to a gateway on loopback,
// with a pass every 100 ms (the timer's ticks, sped up) until every file is accepted and deleted:
// the peak memory of the process meanwhile (and its rise over the size before the first pass),
// and how long the first pass keeps the calling thread.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "analytics/analytics_config.h"
#include "analytics/analytics_event_logger.h"
#include "analytics/tracker.h"
#include "analytics_bench_support.h"

namespace {

constexpr int kEventsPerFile = 10;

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

void BM_SendPassBacklog(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    httplib::Server gateway;
    gateway.new_task_queue = [] { return new httplib::ThreadPool(16); };
    gateway.set_keep_alive_max_count(1000000);
    gateway.set_tcp_nodelay(true);
    gateway.Post("/push-analytics", [&](const httplib::Request&, httplib::Response& res) {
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
    double firstCallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        analytics_bench::BenchFolder folder;
        std::filesystem::path events = folder.Path() / "ZarnikAnalyticsSDK";
        std::filesystem::create_directories(events);
        for (int f = 0; f < files; ++f) {
            std::ofstream(events / ("events_" + std::to_string(1000 + f) + ".jsonl")) << content;
        }
        auto counter = std::make_shared<Counter>();
        auto tracker = std::make_unique<analytics::Tracker>(folder.Path());
        tracker->Api().SetEventLogger(counter);
        tracker->Init(std::make_shared<analytics::AnalyticsConfig>(3600), std::nullopt, url);
        std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
        long before = StatusKilobytes("VmRSS:");
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        tracker->OnTimedEvent();
        firstCallMs = std::max(firstCallMs, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start)
                                                .count());
        for (auto tick = std::chrono::steady_clock::now(); counter->done < files;) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (std::chrono::steady_clock::now() - tick >= std::chrono::milliseconds(100)) {
                tracker->OnTimedEvent();
                tick = std::chrono::steady_clock::now();
            }
        }

        state.PauseTiming();
        long hwm = StatusKilobytes("VmHWM:");
        peak = std::max(peak, hwm);
        peakIncrease = std::max(peakIncrease, hwm - before);
        if (!std::filesystem::is_empty(events)) state.SkipWithError("files left after the pass");
        tracker.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_increase_MB"] = static_cast<double>(peakIncrease) / 1024.0;
    state.counters["first_call_ms"] = firstCallMs;
    state.counters["backlog_MB"] = static_cast<double>(content.size()) * files / (1024.0 * 1024.0);
    gateway.stop();
    server.join();
}
BENCHMARK(BM_SendPassBacklog)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
