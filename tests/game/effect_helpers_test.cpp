/*
 * Checks small helper components that switch off or destroy finished effects, turn objects or keep
 * them upright. Each test builds its objects by hand, steps a known number of frames at 60 a
 * second and compares the result with the time passed.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/destroy_particles_on_complete.h"
#include "game/disable_particles_on_complete.h"
#include "game/look_at_camera.h"
#include "game/rotate.h"
#include "game/zarnik/visual/rotate.h"
#include "support/engine_fixture.h"

using engine::GameObject;

namespace {

class EffectHelpersTest : public EngineTest {
protected:
    // The particle system and its duration are in place before a test adds the helper that waits
    // for them.
    GameObject* MakeEffect(float duration) {
        GameObject* effect = GetScene().CreateObject("effect");
        effect->AddComponent<engine::ParticleSystem>()->main.duration = duration;
        return effect;
    }
};

// The wait is 60 frames. Reactivated at frame 30, the effect must outlive frame 60, still be on at
// frame 72 and be off by frame 96, since the second wait ends around frame 90.
TEST_F(EffectHelpersTest, ReactivatingRestartsTheWaitBeforeSwitchingOff) {
    GameObject* effect = MakeEffect(1.0f);
    effect->AddComponent<DisableParticlesOnComplete>();
    StepFrames(30);  // half the duration
    effect->SetActive(false);
    effect->SetActive(true);
    StepFrames(42);  // past the first wait's end, short of the second's
    EXPECT_TRUE(effect->IsActiveSelf());
    StepFrames(24);
    EXPECT_FALSE(effect->IsActiveSelf());
}

// Half a second is 30 frames, so the object must be alive at 27 and gone by 33. The handle can be
// tested after the destruction, which a raw pointer could not.
TEST_F(EffectHelpersTest, DestroyOnCompleteDestroysOneDurationAfterStarting) {
    GameObject* effect = MakeEffect(0.5f);
    effect->AddComponent<DestroyParticlesOnComplete>();
    engine::Handle<GameObject> handle(effect);
    StepFrames(27);
    EXPECT_TRUE(handle);
    StepFrames(6);
    EXPECT_FALSE(handle);
}

// The speed is in degrees a second, and 60 frames make one second. An axis of -2 turns by -90 and
// not -180, so only the direction of z counts here and not its size. A zero axis must leave the
// rotation at 0.
TEST_F(EffectHelpersTest, RotateTurnsAboutTheZPartOfItsAxis) {
    struct Case {
        engine::Vec3 axis;
        float turned;
    };
    for (Case c : {Case{{0, 0, 1}, 90.0f}, Case{{0, 0, -2}, -90.0f}, Case{{1, 0, 0}, 0.0f},
                   Case{{0, 0, 0}, 0.0f}}) {
        auto* rotate = GetScene().CreateObject("spinner")->AddComponent<Rotate>();
        rotate->speed = 90.0f;
        rotate->eulerAngles = c.axis;
        StepFrames(60);
        EXPECT_NEAR(rotate->GetTransform().GetRotation(), c.turned, 0.01f);
    }
}

// Unlike the other Rotate, this one uses the size of z: 45 x 2 x 1 s = 90 degrees. The x angle of
// 30 adds nothing.
TEST_F(EffectHelpersTest, VisualRotateTurnsByItsZAngleTimesSpeed) {
    auto* rotate = GetScene().CreateObject("spinner")->AddComponent<Zarnik::Visual::Rotate>();
    rotate->speed = 45.0f;
    rotate->eulerAngles = {30.0f, 0.0f, 2.0f};
    StepFrames(60);
    EXPECT_NEAR(rotate->GetTransform().GetRotation(), 90.0f, 0.01f);
}

TEST_F(EffectHelpersTest, LookAtCameraKeepsTheObjectUprightUnderATurningParent) {
    GameObject* camera = GetScene().CreateObject("camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<engine::Camera>();
    GameObject* parent = GetScene().CreateObject("parent");
    parent->GetTransform().SetRotation(30.0f);
    GameObject* label = GetScene().CreateObject("label", &parent->GetTransform());
    auto* look = label->AddComponent<LookAtCamera>();
    // Both references are set when AddComponent returns, before a frame runs, so the camera has to
    // be built before the label.
    EXPECT_EQ(look->mainCamera.Get(), camera);
    EXPECT_EQ(look->myTransform.Get(), label);

    StepFrames(1);
    EXPECT_NEAR(label->GetTransform().GetRotation(), 0.0f, 1e-4f);
    // The parent now stands at 75 degrees. The label would turn with it, so it has to be set
    // upright again in each frame and not just once at the start.
    parent->GetTransform().Rotate(45.0f);
    StepFrames(1);
    EXPECT_NEAR(label->GetTransform().GetRotation(), 0.0f, 1e-4f);
}

}  // namespace
