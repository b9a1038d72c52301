// One headless frame of the whole game scene as main builds it (round, UI, services with event
// tracking) while the bot plays, beside a bare Box2D step of the same bodies, timed in
// alternation: the medians and their ratio are the figure.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "app/autoplay.h"
#include "box2d_mirror.h"
#include "engine/physics/physics_world.h"
#include "game_bench_support.h"
#include "paired_timing.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBatch = 8;
/// Frames played before measuring: the first round's start, screens and pools settled.
constexpr int kWarmUpFrames = 600;

void BM_GameFrameVsBareStep(benchmark::State& state) {
    bench_support::GameUnderTest game;
    engine::Engine& engine = game.GetEngine();
    AutoplayBot bot(engine);
    for (int i = 0; i < kWarmUpFrames; ++i)
        bot.Step();
    bench_support::PairedTiming timing;
    int bodies = 0;
    for (auto _ : state) {
        // Only the engine's frame is timed, not the bot's aiming.
        for (int i = 0; i < kBatch; ++i) {
            bot.Step([&] {
                timing.AddSubject(
                    bench_support::PairedTiming::Time(1, [&] { engine.Step(kFrame); }));
            });
        }
        // The bodies of the game's world as they are now; two steps settle the new contacts.
        b2World world(bench_support::ToB2(engine.GetPhysics().GetGravity()));
        bench_support::MirrorColliders(engine, world);
        world.Step(0.02f, 8, 3);
        world.Step(0.02f, 8, 3);
        timing.AddBaseline(
            bench_support::PairedTiming::Time(kBatch, [&] { world.Step(0.02f, 8, 3); }));
        bodies = world.GetBodyCount();
    }
    timing.Report(state, "game_frame", "bare_step");
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_GameFrameVsBareStep)->Unit(benchmark::kMicrosecond);

/// A frame of the home screen (before the first tap) beside a frame of the bot's play, in one
/// game: the home screen must cost no more. One engine exists at a time, so the two are timed
/// one after the other, each after its own warm-up.
void BM_HomeFrameVsPlayFrame(benchmark::State& state) {
    bench_support::GameUnderTest game;
    engine::Engine& engine = game.GetEngine();
    bench_support::PairedTiming timing;
    for (int i = 0; i < kWarmUpFrames; ++i)
        engine.Step(kFrame);
    for (auto _ : state)
        timing.AddSubject(bench_support::PairedTiming::Time(1, [&] { engine.Step(kFrame); }));
    AutoplayBot bot(engine);
    for (int i = 0; i < kWarmUpFrames; ++i)
        bot.Step();
    for (int i = 0; i < static_cast<int>(state.iterations()); ++i) {
        bot.Step([&] {
            timing.AddBaseline(bench_support::PairedTiming::Time(1, [&] { engine.Step(kFrame); }));
        });
    }
    timing.Report(state, "home_frame", "play_frame");
}
BENCHMARK(BM_HomeFrameVsPlayFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
