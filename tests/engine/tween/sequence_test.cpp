/*
 * Runs sequences of float tweens against a local tween manager and checks the values and callbacks
 * after chosen steps of time. The steps of a sequence share one timeline: Append adds at its end,
 * Join runs beside the step before it, Insert picks a time. Every update gets the same scaled and
 * unscaled time, so no test here depends on which clock is used. Where values are compared midway
 * without SetEase, the default out-quad curve applies.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_value.h"

namespace engine {
namespace {

using testing_support::FloatTo;

// The bump recipe: wait, then three steps that each start where the last one ended.
Sequence Bump(TweenManager& tweens, float& scale, float delay) {
    // Read once, before any step runs, so the targets are fixed: for 2.0 they are 2.4, 1.7 and
    // 2.0.
    float base = scale;
    return tweens.NewSequence()
        .AppendInterval(delay)
        .Append(FloatTo(tweens, scale, base * 1.2f, 0.1f))
        .Append(FloatTo(tweens, scale, base * 0.85f, 0.1f))
        .Append(FloatTo(tweens, scale, base, 0.1f));
}

TEST(Sequence, PlaysStepsInOrderAfterItsInterval) {
    TweenManager tweens;
    float scale = 2.0f;
    bool completed = false;
    Sequence bump = Bump(tweens, scale, 0.5f);
    bump.OnComplete([&] { completed = true; });
    tweens.Update(0.45f, 0.45f);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    tweens.Update(0.2f, 0.2f);  // 0.65 s: first step done, second half way (out-quad)
    // Out-quad at half time is 1 - 0.5^2 = 0.75, which gives 1.875 here.
    EXPECT_NEAR(scale, 2.4f + (1.7f - 2.4f) * 0.75f, 1e-4f);
    tweens.Update(0.1f, 0.1f);  // 0.75 s: third step half way
    EXPECT_NEAR(scale, 1.7f + (2.0f - 1.7f) * 0.75f, 1e-4f);
    EXPECT_FALSE(completed);
    tweens.Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(bump.IsActive());
}

TEST(Sequence, CompletingJumpsThroughEveryStep) {
    TweenManager tweens;
    float scale = 2.0f;
    std::vector<std::string> order;
    Sequence bump = Bump(tweens, scale, 0.0f);
    bump.AppendCallback([&] { order.push_back("callback"); }).OnComplete([&] {
        order.push_back("complete");
    });
    tweens.Update(0.05f, 0.05f);
    // Only 0.05 s of the 0.3 s have run; the remaining steps are finished in order, so the last
    // one leaves the scale at its base, and the appended callback still comes before the
    // completion.
    bump.Complete();
    EXPECT_FLOAT_EQ(scale, 2.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(bump.IsActive());
}

TEST(Sequence, KillingStopsEveryStepWithoutCallbacks) {
    TweenManager tweens;
    float scale = 2.0f;
    bool called = false;
    Sequence bump = Bump(tweens, scale, 0.0f);
    bump.AppendCallback([&] { called = true; }).OnComplete([&] { called = true; });
    tweens.Update(0.15f, 0.15f);
    // 0.15 s is half way through the second step, so a value other than a step's end has to stay
    // put.
    float stopped = scale;
    bump.Kill();
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(scale, stopped);
    EXPECT_FALSE(called);
}

TEST(Sequence, RunsCallbacksAndCompletionsInTimelineOrder) {
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> order;
    auto log = [&](const char* name) { return [&order, name] { order.push_back(name); }; };
    tweens.NewSequence()
        .Append(FloatTo(tweens, a, 1.0f, 0.25f).OnComplete(log("a")))
        .AppendCallback(log("callback"))
        .Append(FloatTo(tweens, b, 1.0f, 0.25f).OnComplete(log("b")))
        .InsertCallback(0.125f, log("inserted"))
        .OnComplete(log("sequence"));
    // Eight updates of 1/16 s reach exactly 0.5 s, the length of both steps; these fractions add
    // up without rounding. At 0.25 s the completion of a comes before the callback appended after
    // it.
    for (int i = 0; i < 8; ++i)
        tweens.Update(0.0625f, 0.0625f);
    EXPECT_EQ(order, (std::vector<std::string>{"inserted", "a", "callback", "b", "sequence"}));
}

TEST(Sequence, JoinPlaysAlongsideAndInsertWaitsForItsTime) {
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    tweens.NewSequence()
        .Append(FloatTo(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(FloatTo(tweens, b, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(FloatTo(tweens, c, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.75f, FloatTo(tweens, d, 1.0f, 0.5f).SetEase(Ease::Linear));
    // The timeline: a from 0 to 1 s, b from 0 to 0.5 s, c from 1 to 2 s, d from 0.75 to 1.25 s.
    // Join leaves the end at 1 s because b is the shorter one.
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(d, 0.0f);
    tweens.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FLOAT_EQ(d, 1.0f);
}

TEST(Sequence, AnEndlessPendulumRestartsFromItsFirstStep) {
    TweenManager tweens;
    float angle = -5.0f;
    Sequence swing = tweens.NewSequence()
                         .Append(FloatTo(tweens, angle, 5.0f, 1.0f).SetEase(Ease::InOutSine))
                         .Append(FloatTo(tweens, angle, -5.0f, 1.0f).SetEase(Ease::InOutSine));
    swing.SetLoops(-1);
    tweens.Update(1.0f, 1.0f);
    EXPECT_NEAR(angle, 5.0f, 1e-4f);
    tweens.Update(1.0f, 1.0f);
    EXPECT_NEAR(angle, -5.0f, 1e-4f);
    // One loop takes 2 s, so this is 0.5 s into the second one, half way from -5 to 5.
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(angle, 0.0f, 1e-4f);
    for (int i = 0; i < 600; ++i)
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);  // 10 s later
    // Ten seconds are five whole loops, so the angle is back at 0; the wider tolerance allows for
    // 600 added roundings.
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
    EXPECT_TRUE(swing.IsActive());
    EXPECT_GE(angle, -5.0f);
    EXPECT_LE(angle, 5.0f);
}

TEST(Sequence, YoyoLoopsPlayTheTimelineBackwards) {
    TweenManager tweens;
    float value = 0.0f;
    std::vector<std::string> order;
    tweens.NewSequence()
        .Append(FloatTo(tweens, value, 10.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { order.push_back("end"); })
        .OnComplete([&] { order.push_back("complete"); })
        .SetLoops(2, LoopType::Yoyo);
    // Half a second into the way back: 10 down to 5. The callback fires at the far end just once,
    // and the loop backwards ends at 0.
    tweens.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"end", "complete"}));
}

TEST(Sequence, ACallbackMayKillItsSequence) {
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    bool completed = false;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(FloatTo(tweens, a, 1.0f, 0.25f))
        .AppendCallback([&] { sequence.Kill(); })
        .Append(FloatTo(tweens, b, 1.0f, 0.25f))
        .OnComplete([&] { completed = true; });
    // One update spans the whole 0.5 s, so the kill has to take effect within the same pass,
    // before b starts.
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, ADroppedStepLeavesTheRestRunning) {
    TweenManager tweens;
    auto life = std::make_shared<int>(0);
    int other = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    bool completed = false;
    Sequence sequence = tweens.NewSequence()
                            .Append(FloatTo(tweens, a, 1.0f, 0.5f).SetTarget(life.get(), life))
                            .Join(FloatTo(tweens, b, 1.0f, 0.5f).SetTarget(&other))
                            .Append(FloatTo(tweens, c, 1.0f, 0.5f))
                            .OnComplete([&] { completed = true; });
    tweens.Update(0.25f, 0.25f);
    life.reset();
    // a loses its life object and b is killed by target, both in mid-step; c still starts at 0.5
    // s, and the sequence still completes.
    EXPECT_EQ(tweens.KillTarget(&other), 1);
    float aStopped = a;
    float bStopped = b;
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, aStopped);
    EXPECT_FLOAT_EQ(b, bStopped);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, RefusesATweenThatHasAlreadyRun) {
    TweenManager tweens;
    float a = 0.0f;
    Tween running = FloatTo(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    tweens.NewSequence().Append(running);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);  // still driven on its own, once a frame
    EXPECT_TRUE(running.IsActive());
}

}  // namespace
}  // namespace engine
