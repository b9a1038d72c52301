/*
 * Checks the tween helpers by starting one and stepping the engine frame by frame, reading back
 * the scale, text or colour that the tween has written. Nothing moves between calls to
 * StepFrames(), so each expectation belongs to an exact frame count. The counts fit 60 frames a
 * second: a delay of 0.5 is used up after 30 frames and each leg of a bump takes 6. Two tests also
 * pass in a tween that is still running, to pin that it is completed before the new one reads its
 * starting point.
 */
#include "ui/tween_utils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

class TweenUtilsTest : public EngineTest {
protected:
    // The scale is set before the reference is handed out, because Bump() takes the scale it finds
    // as the one to return to.
    engine::Transform& NewObject(engine::Vec3 scale) {
        engine::GameObject* object = GetScene().CreateObject("bumped");
        object->GetTransform().SetLocalScale(scale);
        return object->GetTransform();
    }
};

// The factors in the name are relative to the scale the object starts with: 2.0 * 1.2 = 2.4, then
// 2.0 * 0.85 = 1.7, then 2.0 again. Starting from 2 rather than 1 tells a relative bump from one
// that writes absolute scales.
TEST_F(TweenUtilsTest, BumpWaitsThenScalesToOnePointTwoZeroPointEightFiveAndBack) {
    engine::Transform& transform = NewObject({2.0f, 2.0f, 2.0f});
    TweenUtils::Bump(transform, nullptr, 0.0f, 0.5f);
    // These 30 frames only use up the delay, so the scale must still be the untouched 2.0.
    StepFrames(30);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 2.0f);
    const float expected[] = {2.4f, 1.7f, 2.0f};
    for (float scale : expected) {
        StepFrames(6);
        EXPECT_NEAR(transform.GetLocalScale().x, scale, 1e-3f);
        EXPECT_NEAR(transform.GetLocalScale().y, scale, 1e-3f);
    }
    // Stepping well past the end shows that the bump neither repeats nor drifts, hence the tighter
    // tolerance.
    StepFrames(30);
    EXPECT_NEAR(transform.GetLocalScale().x, 2.0f, 1e-6f);
}

TEST_F(TweenUtilsTest, BumpCompletesTheRunningTweenFirst) {
    engine::Transform& transform = NewObject({1.0f, 1.0f, 1.0f});
    engine::Tween running = engine::tweens::Scale(transform, 3.0f, 10.0f);
    // Two frames of a tween lasting 10 seconds leave the scale close to 1, so a 3.0 after Bump()
    // can only come from completing the tween, not from its own progress.
    StepFrames(2);
    TweenUtils::Bump(transform, &running, 0.0f, 0.0f);
    EXPECT_FALSE(running.IsActive());
    // No frame has been stepped since Bump(), so completion happens inside the call. The bump then
    // starts from 3.0 and peaks at 3.0 * 1.2 = 3.6. Had the old tween merely been stopped, the
    // object would return to a scale somewhere between 1 and 3.
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 3.0f);
    StepFrames(6);
    EXPECT_NEAR(transform.GetLocalScale().x, 3.6f, 1e-3f);
    StepFrames(30);
    EXPECT_NEAR(transform.GetLocalScale().x, 3.0f, 1e-6f);
}

TEST_F(TweenUtilsTest, BumpTowardsAScaleStepsEachAxis) {
    engine::Transform& transform = NewObject({1.0f, 1.0f, 1.0f});
    // This overload takes the scale to settle on instead of using the current one. The peak is 1.2
    // times that target on each axis, giving 1.2 for x and 2.4 for y, and y then rests at 2.0
    // although it began at 1.0.
    TweenUtils::Bump(transform, engine::Vec3(1.0f, 2.0f, 1.0f));
    StepFrames(6);
    EXPECT_NEAR(transform.GetLocalScale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(transform.GetLocalScale().y, 2.4f, 1e-3f);
    StepFrames(30);
    EXPECT_NEAR(transform.GetLocalScale().y, 2.0f, 1e-6f);
}

TEST_F(TweenUtilsTest, SetTextDynamicCountsInWholeNumbersToTheEnd) {
    auto* text = GetScene().CreateObject("label")->AddComponent<engine::Text>();
    TweenUtils::SetTextDynamic(*text, 100, 0, nullptr);
    std::vector<std::string> seen;
    // The text is sampled after each frame so that a value in between, such as one with a decimal
    // point or a minus sign, cannot slip by unseen.
    for (int frame = 0; frame < 31; ++frame) {
        StepFrames(1);
        seen.push_back(text->GetText());
    }
    for (const std::string& value : seen) {
        // An empty text would pass the digit loop without a check and make std::stoi() throw
        // below, so it ends the test here.
        ASSERT_FALSE(value.empty());
        for (char c : value)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << value;
    }
    EXPECT_EQ(seen.back(), "100");
    // The first frame must still be short of 100, which rules out a text that jumps straight to
    // its end value.
    EXPECT_LT(std::stoi(seen.front()), 100);
}

TEST_F(TweenUtilsTest, SetTextDynamicFinishesTheRunningCountFirst) {
    auto* text = GetScene().CreateObject("label")->AddComponent<engine::Text>();
    int value = 0;
    // This tween drives a plain int towards 7 over 5 seconds. Completing it must call the setter
    // with the end value, so value is 7 right after SetTextDynamic(), before a frame has passed.
    engine::Tween running = GetEngine().GetTweens().To([&value] { return value; },
                                                       [&value](int v) { value = v; }, 7, 5.0f);
    TweenUtils::SetTextDynamic(*text, 20, 10, &running);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(running.IsActive());
    StepFrames(40);
    EXPECT_EQ(text->GetText(), "20");
}

TEST_F(TweenUtilsTest, SetRendererColorWritesTheOverrideAfterTheDelay) {
    auto* sprite = GetScene().CreateObject("tinted")->AddComponent<engine::SpriteRenderer>();
    auto material = std::make_shared<engine::Material>("shared");
    sprite->SetSharedMaterial(material);
    engine::Color from{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color to{0.0f, 0.0f, 1.0f, 1.0f};
    TweenUtils::SetRendererColor(*sprite, to, from, 0.5f, 0.25f);
    // 12 frames are 0.2 seconds, still inside the delay of 0.25, so the renderer must not carry an
    // override yet.
    StepFrames(12);
    EXPECT_FALSE(sprite->HasPropertyBlock());
    StepFrames(60);
    engine::MaterialPropertyBlock block;
    sprite->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_BaseColor"), to);
    // The colour lives in the renderer's property block. Writing it to the material instead would
    // tint each renderer that shares it.
    EXPECT_FALSE(material->HasColor("_BaseColor"));
}

}  // namespace
