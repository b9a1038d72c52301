// Appends per second of the tracker (the event's JSON made, then a background task per event
// that opens, writes and closes the file under the file lock) against a bare open-append-close
// loop of the same bytes on the calling thread.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <future>
#include <vector>

#include "analytics/analytics_config.h"
#include "analytics/tracker.h"
#include "analytics_bench_support.h"

namespace {

constexpr int kBatch = 1000;

// range(0): events per file before rotation (the default is 50; a huge value keeps one file,
// like the bare loop).
void BM_TrackerAppend(benchmark::State& state) {
    analytics_bench::BenchFolder folder;
    analytics_bench::FullParameters parameters;
    analytics::KelEvent event = analytics_bench::TypicalEvent(parameters);
    analytics::Tracker tracker(folder.Path());
    tracker.Init(
        std::make_shared<analytics::AnalyticsConfig>(3600, static_cast<int>(state.range(0))),
        std::nullopt, std::nullopt);
    std::vector<std::future<void>> done;
    done.reserve(kBatch);
    for (auto _ : state) {
        done.clear();
        for (int i = 0; i < kBatch; ++i)
            done.push_back(tracker.TrackEvent(event));
        // The newest first: by then the others are done, so the wait does not bounce between
        // the threads once per event (nobody waits for appends in the game at all).
        for (auto f = done.rbegin(); f != done.rend(); ++f)
            f->wait();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_TrackerAppend)->Arg(1 << 30)->Arg(50)->UseRealTime();

void BM_BareOpenAppendClose(benchmark::State& state) {
    analytics_bench::BenchFolder folder;
    analytics_bench::FullParameters parameters;
    std::string line = analytics_bench::TypicalEvent(parameters).ToJson() + "\n";
    std::string path = (folder.Path() / "bare.jsonl").string();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
            if (::write(fd, line.data(), line.size()) < 0) state.SkipWithError("write failed");
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareOpenAppendClose)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
