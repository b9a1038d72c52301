// Heap allocations of a hoop pass once the round has warmed up (goal: none), counted by
// replacing the global allocation functions of this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/app.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/round_scene.h"

namespace {
std::atomic<long long> allocations{0};

// Out of line, so the compiler does not pair this free with the operator new it sees.
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}

namespace {

constexpr double kFrame = 1.0 / 60.0;

const GameData& Data() {
    static const GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    return data;
}

/// Drives passes: cuts the rope when the swing is slow, and moves the next hoop under the spot
/// the ball will drop on, so every cut is a pass.
class PassDriver {
public:
    PassDriver() {
        engine_.GetScene().SetBuilder([this](engine::Scene& s) {
            s.CreateObject("App")->AddComponent<App>()->Features = &features_;
            BuildRound(s, Data());
        });
        engine_.GetScene().Load();
        engine_.Step(kFrame);
    }

    /// Plays one pass: waits for a cut, taps, and steps until the ball hangs on the next anchor.
    /// Returns false when the pass did not happen.
    bool Pass() {
        GameManager& game = *GameManager::instance.Get();
        int score = game.score;
        for (int i = 0; i < 600 && !ReadyToCut(game); ++i)
            Frame();
        AimNextHoop(game);
        engine::Vec2 point(540.0f, 800.0f);
        engine_.GetInput().PressPointer(point);
        Frame();
        engine_.GetInput().ReleasePointer(point);
        for (int i = 0; i < 300 && game.score == score; ++i)
            Frame();
        // Let the catch and the camera move finish.
        for (int i = 0; i < 40; ++i)
            Frame();
        return game.score > score;
    }

    /// A frame as the platforms run it: the step, then the sound and vibration requests taken.
    void Frame() {
        engine_.Step(kFrame);
        engine_.GetAudio().Drain();
    }

private:
    /// Near the end of a swing the ball hardly moves, so it drops almost straight down.
    bool ReadyToCut(GameManager& game) {
        Ball* ball = game.CurrentBall();
        BallAnchor* anchor = ball->anchor.Get();
        if (!anchor || !anchor->canBeReleased || anchor->isCut) return false;
        if (anchor->isFirstBall) return true;
        engine::Vec3 momentum = ball->GetTransform().GetPosition() - anchor->lastPosition;
        return momentum.xy().Length() < 0.01f;
    }

    void AimNextHoop(GameManager& game) {
        Ball* ball = game.CurrentBall();
        engine::GameObject* next = nullptr;
        for (const auto& element : game.currentGameElements) {
            if (element && element->IsActiveInHierarchy() && element->CompareTag("Hoop")) {
                next = element.Get();
            }
        }
        engine::Vec3 at = ball->GetTransform().GetPosition();
        float x = std::fmax(-2.0f, std::fmin(2.0f, at.x));
        next->GetTransform().SetPosition(engine::Vec3(x, at.y - 6.0f, 0.0f));
    }

    FeatureSettings features_;
    engine::Engine engine_;
};

constexpr int kWarmUpPasses = 200;

void BM_HoopPassAllocations(benchmark::State& state) {
    PassDriver driver;
    // Warm-up: pools, tween slots and lists reach their working sizes, which takes about a
    // hundred passes (the course's lists grow until the first elements are recycled).
    for (int i = 0; i < kWarmUpPasses; ++i)
        driver.Pass();
    long long total = 0;
    long long passes = 0;
    for (auto _ : state) {
        long long before = allocations.load();
        bool passed = driver.Pass();
        total += allocations.load() - before;
        passes += passed ? 1 : 0;
    }
    state.counters["allocations_per_pass"] =
        passes ? static_cast<double>(total) / static_cast<double>(passes) : -1.0;
    state.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(BM_HoopPassAllocations)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
