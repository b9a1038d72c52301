// One send pass of 100 files of 51 events to a gateway on loopback: the time until every file
// is accepted and deleted, and the peak memory of the process during the pass.
#include <benchmark/benchmark.h>

#include <thread>

#include "analytics_send_support.h"

namespace {

constexpr int kFiles = 100;
constexpr int kEventsPerFile = 51;

void BM_SendPass100Files(benchmark::State& state) {
    // One gateway serves all iterations. At one push per file, 20 iterations of 100 files make
    // 2,000 requests, far below the 100,000 allowed per connection, so that limit closes none
    // midway.
    analytics_bench::LoopbackGateway gateway(64, 100000);
    const std::string url = gateway.Url();
    const std::string content = analytics_bench::EventFileContent(kEventsPerFile);

    long peakIncrease = 0;
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        analytics_bench::BenchFolder folder;
        std::filesystem::path events =
            analytics_bench::WriteEventFiles(folder.Path(), kFiles, content);
        // A new counter for each iteration, so the wait below starts from zero.
        auto counter = std::make_shared<analytics_bench::SendCounter>();
        auto tracker = analytics_bench::CountedTracker(folder.Path(), url, counter);
        // Taken after the files and the tracker exist, so that their setup doesn't count towards
        // the peak.
        long before = analytics_bench::ResetPeakKilobytes();
        state.ResumeTiming();

        tracker->OnTimedEvent();
        // Failed files are counted as well, so the wait also ends when sends fail; the check for
        // an empty folder below then reports it.
        while (counter->done < kFiles)
            std::this_thread::sleep_for(std::chrono::microseconds(200));

        state.PauseTiming();
        peak = std::max(peak, analytics_bench::StatusKilobytes("VmHWM:"));
        peakIncrease = std::max(peakIncrease, analytics_bench::StatusKilobytes("VmHWM:") - before);
        if (!std::filesystem::is_empty(events)) state.SkipWithError("files left after the pass");
        // Destroyed while the clock is paused, and before the folder it works in.
        tracker.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["peak_increase_MB"] = static_cast<double>(peakIncrease) / 1024.0;
    state.counters["body_MB"] = static_cast<double>(content.size() * kFiles) / (1024.0 * 1024.0);
}
// Real time, because the calling thread mostly sleeps while other threads do the work.
BENCHMARK(BM_SendPass100Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
