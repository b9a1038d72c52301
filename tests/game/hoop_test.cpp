/*
 * Instantiates HoopTemplate in a test scene and checks the Hoop component on the copy. One test
 * inspects the parts wired up in references, and the others call a Hoop method and read the result
 * back through those references. The reset test first pushes the hoop away from its default state,
 * so that its later checks show what ResetHoop restores.
 */
#include "game/hoop.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/ball_test_scene.h"

namespace {

class HoopTest : public EngineTest {
protected:
    // Each test gets its own copy, so changes to its colours, scale or flags do not reach the next
    // test.
    void SetUp() override { hoop_ = GetScene().Instantiate(HoopTemplate)->GetComponent<Hoop>(); }

    Hoop* hoop_ = nullptr;
};

TEST_F(HoopTest, TheTemplateHasATriggerTwoRimsAndTheRingHalves) {
    engine::GameObject& root = hoop_->GetGameObject();
    EXPECT_EQ(root.GetTag(), "Hoop");
    // An assertion that ends the test here, because the next lines dereference the trigger.
    ASSERT_TRUE(hoop_->references.hoopTrigger);
    EXPECT_TRUE(hoop_->references.hoopTrigger->IsTrigger());
    EXPECT_EQ(hoop_->references.hoopTrigger->GetTag(), "HoopTrigger");
    std::vector<engine::Collider*> colliders;
    root.GetComponentsInChildren(colliders);
    int rims = 0;
    for (engine::Collider* collider : colliders) {
        // The search also finds colliders that are not rims. The trigger carries the tag
        // HoopTrigger, so it is not counted.
        if (collider->CompareTag("HoopCollider")) {
            ++rims;
            EXPECT_FALSE(collider->IsTrigger());
        }
    }
    EXPECT_EQ(rims, 2);
    // The ball is drawn between the far and the near half.
    EXPECT_LT(hoop_->references.backSpriterenderer->GetSortingOrder(), 20);
    EXPECT_GT(hoop_->references.frontSpriterenderer->GetSortingOrder(), 20);
    EXPECT_FALSE(hoop_->references.flags.empty());
    // Flags and sticks are separate lists that must stay the same length.
    EXPECT_EQ(hoop_->references.flags.size(), hoop_->references.flagsStick.size());
}

TEST_F(HoopTest, ResetRestoresAnUnpassedWhitePerfectPassableHoop) {
    // Each value set here is the opposite of one checked after the reset, so a reset that skipped
    // it would fail.
    hoop_->isPerfect = false;
    hoop_->EnableTrigger(false);
    hoop_->references.normalState->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    hoop_->references.backSpriterenderer->SetColor(engine::Color::Black());
    hoop_->references.innerWave->GetGameObject().SetActive(true);
    hoop_->references.finalFX->SetActive(true);

    hoop_->ResetHoop(false);
    EXPECT_TRUE(hoop_->isPerfect);
    EXPECT_FALSE(hoop_->IsFinal());
    EXPECT_TRUE(hoop_->references.hoopTrigger->IsEnabled());
    EXPECT_EQ(hoop_->references.normalState->GetTransform().GetLocalScale(), engine::Vec3::One());
    EXPECT_TRUE(hoop_->references.normalState->IsActiveSelf());
    EXPECT_EQ(hoop_->references.backSpriterenderer->GetColor(), engine::Color::White());
    EXPECT_EQ(hoop_->references.frontSpriterenderer->GetColor(), engine::Color::White());
    EXPECT_FALSE(hoop_->references.innerWave->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(hoop_->references.outerWave->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(hoop_->references.finalState->IsActiveSelf());
    EXPECT_FALSE(hoop_->references.finalFX->IsActiveSelf());

    // A reset to final switches on finalState but leaves finalFX off, so the effect has to be
    // started separately.
    hoop_->ResetHoop(true);
    EXPECT_TRUE(hoop_->IsFinal());
    EXPECT_TRUE(hoop_->references.finalState->IsActiveSelf());
    EXPECT_FALSE(hoop_->references.finalFX->IsActiveSelf());
}

TEST_F(HoopTest, SetSpritesDressesTheRingAndColoursFlagsOpaque) {
    const BallParameters& skin = ball_test::Skin("1");
    // Neither colour is opaque: the flag has alpha 0.3 and the pole 0. SetSprites must keep their
    // red, green and blue but force alpha to 1, or the pole would be invisible.
    engine::Color flag{0.2f, 0.4f, 0.6f, 0.3f};
    engine::Color pole{0.9f, 0.1f, 0.1f, 0.0f};
    hoop_->SetSprites(skin.hoopBackSprite, skin.hoopFrontSprite, flag, pole);
    EXPECT_EQ(hoop_->references.backSpriterenderer->GetSprite(), skin.hoopBackSprite);
    EXPECT_EQ(hoop_->references.frontSpriterenderer->GetSprite(), skin.hoopFrontSprite);
    for (const auto& sprite : hoop_->references.flags)
        EXPECT_EQ(sprite->GetColor(), flag.WithAlpha(1.0f));
    for (const auto& sprite : hoop_->references.flagsStick)
        EXPECT_EQ(sprite->GetColor(), pole.WithAlpha(1.0f));
}

TEST_F(HoopTest, ARimTouchSpoilsThePerfect) {
    // The reset makes isPerfect true first, so the false below can only come from the touch.
    hoop_->ResetHoop(false);
    hoop_->OnCollideBorder();
    EXPECT_FALSE(hoop_->isPerfect);
}

}  // namespace
