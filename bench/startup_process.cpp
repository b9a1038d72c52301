// Start-up to the first presented frame, whole processes timed in alternation with a bare SDL
// program on the same path (tools/bare-sdl-frame: a window on the offscreen driver, a software
// renderer, the game's font, one text, one frame). The game starts as main starts it (its data,
// services and whole scene, then the offscreen window) in a process of its own: startup_game,
// which links what the game links and no more. A second pair runs the real program with
// --screenshot against the bare program writing its frame the same way, where the PNG encoding
// weighs on both. CPU time and peak memory of each process; the medians, their ratio and the
// median of each pair's ratio (steadier on a machine whose speed changes) are the figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "paired_timing.h"

namespace {

struct ProcessCost {
    double cpuMs = 0.0;
    double wallMs = 0.0;
    double peakMb = 0.0;
    bool ok = false;
};

/// Runs `args` to its end with stdout and stderr kept out of the report.
ProcessCost Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessCost cost;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            cost.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            cost.peakMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
        }
    }
    cost.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return cost;
}

/// Runs the pair in alternation and reports the medians and ratios.
void Compare(benchmark::State& state, const std::vector<std::string>& game,
             const std::vector<std::string>& bare) {
    // The first start makes the data folder; a player's usual start finds it.
    if (!Run(game).ok || !Run(bare).ok) {
        state.SkipWithError("the game or the bare program did not run");
        return;
    }
    bench_support::PairedTiming cpu;
    bench_support::PairedTiming peak;
    bench_support::PairedTiming wall;
    for (auto _ : state) {
        ProcessCost g = Run(game);
        ProcessCost b = Run(bare);
        if (!g.ok || !b.ok) {
            state.SkipWithError("a start failed");
            return;
        }
        cpu.AddSubject(g.cpuMs);
        cpu.AddBaseline(b.cpuMs);
        peak.AddSubject(g.peakMb);
        peak.AddBaseline(b.peakMb);
        wall.AddSubject(g.wallMs);
        wall.AddBaseline(b.wallMs);
    }
    state.counters["game_cpu_ms"] = cpu.SubjectMedian();
    state.counters["bare_cpu_ms"] = cpu.BaselineMedian();
    state.counters["cpu_ratio"] = cpu.Ratio();
    state.counters["cpu_pair_ratio"] = cpu.PairRatio();
    state.counters["game_peak_mb"] = peak.SubjectMedian();
    state.counters["bare_peak_mb"] = peak.BaselineMedian();
    state.counters["peak_ratio"] = peak.Ratio();
    state.counters["peak_pair_ratio"] = peak.PairRatio();
    state.counters["game_wall_ms"] = wall.SubjectMedian();
    state.counters["bare_wall_ms"] = wall.BaselineMedian();
}

/// A fresh folder for the data and pictures of one benchmark.
class Folder {
public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hoopdrop-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        // No gateway from the environment: the start must not depend on one.
        unsetenv("HOOPDROP_ANALYTICS_URL");
        unsetenv("HOOPDROP_PORTRAITS_URL");
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_StartupVsBareSdl(benchmark::State& state) {
    Folder folder;
    const std::string build = HOOPDROP_BUILD_DIR;
    Compare(state, {build + "/bench/startup_game", (folder.Path() / "data").string()},
            {build + "/bare-sdl-frame", "--offscreen"});
}
BENCHMARK(BM_StartupVsBareSdl)->Iterations(31)->Unit(benchmark::kMillisecond);

void BM_StartupWithScreenshotVsBareSdl(benchmark::State& state) {
    Folder folder;
    const std::string build = HOOPDROP_BUILD_DIR;
    Compare(
        state,
        {build + "/hoopdrop", "--frames", "1", "--seed", "1", "--data-dir",
         (folder.Path() / "data").string(), "--screenshot", (folder.Path() / "game.png").string()},
        {build + "/bare-sdl-frame", "--offscreen", (folder.Path() / "bare.png").string()});
}
BENCHMARK(BM_StartupWithScreenshotVsBareSdl)->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
