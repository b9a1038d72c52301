// Sending a backlog of 0, 1,000 and 10,000 event files of 10 events to a gateway on loopback,
// with a pass every 100 ms (the timer's ticks, sped up) until every file is accepted and deleted:
// the peak memory of the process meanwhile (and its rise over the size before the first pass),
// and how long the first pass keeps the calling thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "analytics_send_support.h"

namespace {

constexpr int kEventsPerFile = 10;

void BM_SendPassBacklog(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    analytics_bench::LoopbackGateway gateway(16, 1000000);
    const std::string url = gateway.Url();
    const std::string content = analytics_bench::EventFileContent(kEventsPerFile);

    long peakIncrease = 0;
    long peak = 0;
    double firstCallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        analytics_bench::BenchFolder folder;
        std::filesystem::path events =
            analytics_bench::WriteEventFiles(folder.Path(), files, content);
        auto counter = std::make_shared<analytics_bench::SendCounter>();
        auto tracker = analytics_bench::CountedTracker(folder.Path(), url, counter);
        long before = analytics_bench::ResetPeakKilobytes();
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
        long hwm = analytics_bench::StatusKilobytes("VmHWM:");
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
