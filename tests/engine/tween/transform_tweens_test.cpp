/*
 * Runs transform tweens inside engine frames, where no test calls a tween manager itself, and
 * checks how they end: by time, with their object, or by a kill.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using engine::Vec3;

class TransformTweensTest : public EngineTest {};

TEST_F(TransformTweensTest, TweensRunInTheFrameAndDieWithTheirObject) {
    engine::Transform& moved = GetScene().CreateObject("moved")->GetTransform();
    engine::Transform& doomed = GetScene().CreateObject("doomed")->GetTransform();
    bool completed = false;
    engine::tweens::Move(moved, {0, -6, 0}, 0.5f).SetEase(engine::Ease::Linear);
    engine::tweens::Scale(doomed, 0.0f, 0.5f).OnComplete([&] { completed = true; });

    StepFrames(15);  // a quarter second of the half
    EXPECT_NEAR(moved.GetPosition().y, -3.0f, 0.01f);
    GetScene().Destroy(&doomed.GetGameObject());
    // 45 frames in all are 0.75 s, past the 0.5 s length, so the completion would have run had the
    // object lived; doomed must not be used from here on.
    StepFrames(30);
    EXPECT_EQ(moved.GetPosition(), Vec3(0, -6, 0));
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweensTest, KillingByTransformStopsOnlyItsTweens) {
    engine::Transform& a = GetScene().CreateObject("a")->GetTransform();
    engine::Transform& b = GetScene().CreateObject("b")->GetTransform();
    engine::tweens::Rotate(a, 90.0f, 1.0f);
    engine::tweens::Rotate(b, 90.0f, 1.0f);
    EXPECT_EQ(engine::tweens::KillTweens(a), 1);
    // 70 frames outlast the 1 s turn; a was killed before its first frame and keeps its 0 degrees.
    StepFrames(70);
    EXPECT_FLOAT_EQ(a.GetRotation(), 0.0f);
    EXPECT_FLOAT_EQ(b.GetRotation(), 90.0f);
}

}  // namespace
