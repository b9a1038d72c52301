// Resident memory of a long --autoplay run: the whole game (scene, services, event files in a
// temporary folder) as the program plays it, measured after the first and after all rounds.
// Goal: equal within 2 MB. Rounds: HOOPDROP_BENCH_ROUNDS="FIRST,ALL" (default 1000,30000).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/autoplay.h"
#include "app/feature_catalog.h"
#include "app/game_scene.h"
#include "engine/core/engine.h"
#include "game/game_data.h"
#include "leaderboard/leaderboard_assets.h"
#include "profiles/bot_names.h"
#include "services/brimble.h"

namespace {

double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

/// What the heap holds for the program, apart from what the allocator keeps for reuse.
double HeapInUseMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / 1048576.0;
}

void BM_AutoplayResidentMemory(benchmark::State& state) {
    int first = 1000;
    int all = 30000;
    if (const char* rounds = std::getenv("HOOPDROP_BENCH_ROUNDS")) {
        std::sscanf(rounds, "%d,%d", &first, &all);
    }
    const std::filesystem::path assets = HOOPDROP_ASSETS_DIR;
    FeatureCatalog features = FeatureCatalog::Load(assets / "features.json");
    GameData data = GameData::Load(assets);
    LeaderboardAssets::Load(assets);
    BotNames::Load(assets / "bot_names.txt");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("hoopdrop-bench-memory-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        engine::EngineSettings settings;
        settings.dataDir = folder;
        settings.seed = 7;
        engine::Engine engine(settings);
        BrimbleSettings brimble;
        brimble.dataFolder = folder;
        for (const FeatureCatalog::Feature& feature : features.GetFeatures()) {
            brimble.cohorts.push_back(feature.ABGroup);
        }
        Brimble::Configure(brimble);
        engine.GetScene().SetBuilder(
            [&](engine::Scene& s) { BuildGameScene(s, features, data, ""); });
        engine.GetScene().Load();

        // The round lines go nowhere: kept, they would be what grows.
        std::ostream out(nullptr);
        RunAutoplay(engine, first, out);
        state.counters["rss_mb_after_first"] = ResidentMegabytes();
        state.counters["heap_mb_after_first"] = HeapInUseMegabytes();
        RunAutoplay(engine, all - first, out);
        state.counters["rss_mb_after_all"] = ResidentMegabytes();
        state.counters["heap_mb_after_all"] = HeapInUseMegabytes();
        state.counters["growth_mb"] =
            state.counters["rss_mb_after_all"] - state.counters["rss_mb_after_first"];
        Brimble::Shutdown();
    }
    state.counters["first_rounds"] = first;
    state.counters["all_rounds"] = all;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutoplayResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
