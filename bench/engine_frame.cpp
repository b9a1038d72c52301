/*
 * Times Engine::Step on an empty scene and on one with 1,000 rotating objects; the difference
 * between the two is what the objects cost.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override {
        GetTransform().Rotate(90.0f * engine::Engine::Get().GetTime().GetDeltaTime());
    }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine.GetScene().CreateObject("spinner")->AddComponent<Spinner>();
    }
    // An untimed step first, so that work done just once for new objects stays out of the
    // measurement.
    engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects);

}  // namespace

BENCHMARK_MAIN();
