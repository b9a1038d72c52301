// One frame of a running round, headless, beside a bare Box2D step of the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "app/app.h"
#include "box2d_mirror.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/round_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

const GameData& Data() {
    static const GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    return data;
}

/// A round after its first pass: the ball swings on the anchor at the first hoop, the next hoop
/// and the clouds below, the pools filled.
struct RunningRound {
    // The App component keeps a pointer to this member and the builder captures this, so a
    // RunningRound must not be moved. Declared before the engine, the settings are also destroyed
    // after it.
    FeatureSettings features;
    std::unique_ptr<engine::Engine> engine;

    RunningRound() {
        engine = std::make_unique<engine::Engine>();
        engine->GetScene().SetBuilder([this](engine::Scene& s) {
            s.CreateObject("App")->AddComponent<App>()->Features = &features;
            BuildRound(s, Data());
        });
        engine->GetScene().Load();
        engine->Step(kFrame);
        // Waits at most 600 frames (10 seconds of game time) until the anchor can be released and
        // the ball is within 0.1 of the middle, so that the cut drops it there.
        for (int i = 0; i < 600; ++i) {
            BallAnchor* anchor = GameManager::instance->CurrentBall()->anchor.Get();
            if (anchor && anchor->canBeReleased &&
                std::abs(GameManager::instance->CurrentBall()->GetTransform().GetPosition().x) <
                    0.1f) {
                break;
            }
            engine->Step(kFrame);
        }
        engine::Vec2 point(540.0f, 800.0f);
        // The press needs a frame of its own before the release, or the step would not see the
        // pointer held down.
        engine->GetInput().PressPointer(point);
        engine->Step(kFrame);
        engine->GetInput().ReleasePointer(point);
        // Two seconds of game time for the drop, the catch and what follows, so that measuring
        // starts from a settled round.
        for (int i = 0; i < 120; ++i)
            engine->Step(kFrame);
    }
};

void BM_RoundFrame(benchmark::State& state) {
    RunningRound round;
    for (auto _ : state)
        round.engine->Step(kFrame);
    state.counters["score"] = GameManager::instance->score;
}
BENCHMARK(BM_RoundFrame);

void BM_BareBox2DStep(benchmark::State& state) {
    RunningRound round;
    b2World world(bench_support::ToB2(round.engine->GetPhysics().GetGravity()));
    // Copied once, before timing: the bare world then steps by itself and doesn't follow later
    // changes in the round.
    bench_support::MirrorColliders(*round.engine, world);
    for (auto _ : state)
        world.Step(0.02f, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace

BENCHMARK_MAIN();
