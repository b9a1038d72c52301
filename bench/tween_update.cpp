// One frame of 1,000 running float tweens: the tween phase of a busy frame. Goal: under 20 ns a
// tween. Measured with the default ease and with the pendulum's sine ease.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_manager.h"

namespace {

constexpr int kTweens = 1000;

void BM_TweenUpdate(benchmark::State& state, engine::Ease ease) {
    engine::TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float& value = values[i];
        // Endless yoyo loops keep every tween running however long the benchmark takes.
        tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(ease)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_TweenUpdate, out_quad, engine::Ease::OutQuad);
BENCHMARK_CAPTURE(BM_TweenUpdate, in_out_sine, engine::Ease::InOutSine);

}  // namespace

BENCHMARK_MAIN();
