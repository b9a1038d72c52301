/*
 * Shakes a vector through getter and setter lambdas and checks reach, end position, fading and
 * repeatability. Samples are taken in the update callback, so they hold the value after each
 * write, the final return to the start included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

std::vector<Vec3> ShakeSamples(uint64_t seed, bool fadeOut, Vec3 start) {
    TweenManager tweens;
    Random random(seed);
    Vec3 position = start;
    std::vector<Vec3> samples;
    tweens
        .Shake([&] { return position; }, [&](Vec3 v) { position = v; }, 1.0f, 0.1f, random, 10,
               90.0f, fadeOut)
        .OnUpdate([&] { samples.push_back(position); });
    // 70 frames of 1/60 s run past the 1 s length, so the last sample is the restored value.
    for (int i = 0; i < 70; ++i)
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    return samples;
}

TEST(Shake, MovesAroundTheStartAndEndsThere) {
    Vec3 start{1.0f, 2.0f, -10.0f};
    std::vector<Vec3> samples = ShakeSamples(7, true, start);
    ASSERT_FALSE(samples.empty());
    float farthest = 0.0f;
    for (const Vec3& p : samples) {
        float distance = Vec3::Distance(p, start);
        EXPECT_LE(distance, 0.1f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, start.z);
        farthest = std::max(farthest, distance);
    }
    // At least half the strength must be reached, or a shake that hardly moves would pass.
    EXPECT_GT(farthest, 0.05f);
    EXPECT_EQ(samples.back(), start);
}

TEST(Shake, FadingOutShrinksTheReach) {
    std::vector<Vec3> samples = ShakeSamples(7, true, Vec3{});
    ASSERT_GT(samples.size(), 54u);
    // Sample 54 lies at about 0.92 s, where the reach has to be down to a fifth of 0.1.
    for (size_t i = 54; i < samples.size(); ++i)
        EXPECT_LE(samples[i].Length(), 0.1f * 0.2f);
}

TEST(Shake, TheSameSeedShakesTheSameWay) {
    // Each call builds its own manager and generator, so the seed alone can make a difference.
    EXPECT_EQ(ShakeSamples(42, false, Vec3{}), ShakeSamples(42, false, Vec3{}));
    EXPECT_NE(ShakeSamples(42, false, Vec3{}), ShakeSamples(43, false, Vec3{}));
}

TEST(Shake, ShakesA2dValue) {
    TweenManager tweens;
    Random random(1);
    Vec2 scale{1.0f, 1.0f};
    Tween shake =
        tweens.Shake([&] { return scale; }, [&](Vec2 v) { scale = v; }, 0.5f, 0.05f, random);
    tweens.Update(0.1f, 0.1f);
    EXPECT_NE(scale, (Vec2{1.0f, 1.0f}));
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(scale, (Vec2{1.0f, 1.0f}));
    EXPECT_FALSE(shake.IsActive());
}

}  // namespace
}  // namespace engine
