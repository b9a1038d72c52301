/*
 * Checks how an animator picks a state, samples its keyed tracks and writes the results to its own
 * object and to a named child. Each test builds a controller in code, assigns it to an animator,
 * then alternates explicit frame steps with reads of the transform or sprite. StepFrames advances
 * a sixtieth of a second per frame, so the expected values follow from the frame count.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::SpriteRenderer;

namespace {

// Idle goes in first because the test expects the first state to be current once the controller is
// set. An empty track path targets the animator's own object, while "spark" targets the child of
// that name.
std::shared_ptr<const AnimatorController> CutController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Cut";
    controller->states.push_back({"Idle", 1.0f, true, {}});
    AnimationClip cut{"CutAnim", 0.5f, false, {}};
    cut.tracks.push_back({"", AnimatedProperty::Scale, {{0.0f, 0.0f}, {0.5f, 2.0f}}, {}});
    cut.tracks.push_back({"spark", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.5f, 0.0f}}, {}});
    controller->states.push_back(cut);
    return controller;
}

class AnimatorTest : public EngineTest {};

TEST_F(AnimatorTest, PlayingAStateRestartsItAndAppliesItsKeysOverTime) {
    auto* root = GetScene().CreateObject("cutParticles");
    auto* spark = GetScene().CreateObject("spark", &root->GetTransform());
    auto* sprite = spark->AddComponent<SpriteRenderer>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(CutController());
    EXPECT_EQ(animator->GetCurrentState()->name, "Idle");

    animator->Play("CutAnim", 0, 0.0f);
    // No frame has run since Play, so these reads prove that it applies the keys at time zero
    // immediately.
    EXPECT_FLOAT_EQ(root->GetTransform().GetLocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
    StepFrames(15);  // a quarter of a second
    EXPECT_NEAR(root->GetTransform().GetLocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(sprite->GetColor().a, 0.5f, 1e-3f);
    StepFrames(60);  // a one-shot state holds its last frame
    EXPECT_FLOAT_EQ(root->GetTransform().GetLocalScale().y, 2.0f);
    // 75 frames are 1.25 s of a 0.5 s clip, so normalized time keeps counting past 1 while the
    // pose stays at the last key.
    EXPECT_GT(animator->GetNormalizedTime(), 1.0f);

    animator->Play("CutAnim", 0, 0.0f);
    EXPECT_FLOAT_EQ(root->GetTransform().GetLocalScale().x, 0.0f);
    // An unknown state name leaves the current state alone.
    animator->Play("Missing");
    EXPECT_EQ(animator->GetCurrentState()->name, "CutAnim");
}

TEST_F(AnimatorTest, SpriteFramesStepAndLoop) {
    auto* object = GetScene().CreateObject("fly");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    auto controller = std::make_shared<AnimatorController>();
    auto up = engine::SpriteLibrary::Default().Get("deco_dot");
    auto down = engine::SpriteLibrary::Default().Get("deco_plus");
    // Sprite keys hold indices into the list that follows: 0 shows up from the start, 1 shows down
    // from 0.1 s.
    controller->states.push_back(
        {"Fly",
         0.2f,
         true,
         {{"", AnimatedProperty::SpriteFrame, {{0.0f, 0.0f}, {0.1f, 1.0f}}, {up, down}}}});
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_EQ(sprite->GetSprite(), up);
    StepFrames(9);  // 0.15 s
    EXPECT_EQ(sprite->GetSprite(), down);
    StepFrames(4);  // 0.2167 s wraps to the start
    EXPECT_EQ(sprite->GetSprite(), up);
}

}  // namespace
