// The bot's speed over real time: game seconds played per wall-clock second (goal above 1000x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "app/app.h"
#include "app/autoplay.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/round_scene.h"

namespace {

void BM_BotSpeedup(benchmark::State& state) {
    // Static, so the assets are loaded once even when the library calls this function several
    // times to settle the iteration count.
    static const GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    FeatureSettings features;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        // A static flag that outlives each engine; cleared so that no iteration inherits it from
        // the one before.
        GameManager::restart = false;
        engine::EngineSettings settings;
        // The same seed for each engine, so that iterations differ in machine speed rather than in
        // random draws.
        settings.seed = 2024;
        engine::Engine engine(settings);
        engine.GetScene().SetBuilder([&](engine::Scene& s) {
            s.CreateObject("App")->AddComponent<App>()->Features = &features;
            BuildRound(s, data);
        });
        std::ostringstream out;
        // The clock starts after the engine is set up, so construction stays out of the speedup.
        auto start = std::chrono::steady_clock::now();
        RunAutoplay(engine, static_cast<int>(state.range(0)), out);
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simSeconds += engine.GetTime().GetTimeAsDouble();
    }
    // A ratio of totals, so longer runs weigh more: 1200 game seconds in 1 wall second give 1200.
    state.counters["speedup"] = wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0;
    state.counters["sim_seconds"] = simSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotSpeedup)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
