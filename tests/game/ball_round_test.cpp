/*
 * Plays real rounds and checks what ball, anchor, hoops, score and sounds do to each other. A test
 * loads the round, cuts the first rope and then places the ball by hand with Throw or DropThrough,
 * so that a pass, a rim hit or a wall contact does not depend on timing a swing. Preferences,
 * feature switches and the chain have to be set before the step that reads them. Waiting loops
 * stop at the awaited event or at a frame limit, and the checks after them tell which it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/background_cloud.h"
#include "game/ball_parameters.h"
#include "game/ball_skin.h"
#include "game/hoop.h"
#include "game/skin_item.h"
#include "round_fixture.h"

namespace {

/// The ball, the anchor and the hoop together in a real round.
class BallRoundTest : public RoundTest {
protected:
    // Looked up anew on each call, since passes add hoops. A round must be loaded: front and back
    // are undefined on an empty list.
    Hoop& FirstHoop() { return *Elements("Hoop").front()->GetComponent<Hoop>(); }
    Hoop& LastHoop() { return *Elements("Hoop").back()->GetComponent<Hoop>(); }

    /// Cuts the rope the ball hangs on, whatever the moment.
    void Release() {
        // A rope that cannot be cut yet would swallow the tap, so up to a second is allowed for it
        // to become ready.
        for (int i = 0; i < 60; ++i) {
            BallAnchor* anchor = TheBall().anchor.Get();
            if (!anchor || anchor->canBeReleased) break;
            StepFrames(1);
        }
        // A ball that is already flying has no anchor and needs no tap.
        if (TheBall().anchor) Tap();
    }

    /// Puts the flying ball at `position` with `velocity`.
    void Throw(engine::Vec3 position, engine::Vec2 velocity) {
        TheBall().GetTransform().SetPosition(position);
        TheBall().SetVelocity(velocity);
    }

    /// Drops the ball from 1.5 above the hoop's centre, `dx` to the side, and lets it fall
    /// until the hoop's trigger has been passed or two seconds are over.
    void DropThrough(Hoop& hoop, float dx = 0.0f) {
        // The ball has to be off the rope first, or the swing would go on moving it after the
        // throw.
        Release();
        engine::Vec3 at = hoop.GetTransform().GetPosition();
        Throw({at.x + dx, at.y + 1.5f, 0.0f}, {0.0f, 0.0f});
        // The hoop switches its trigger off when it has been passed, which makes the trigger the
        // sign to wait for.
        for (int i = 0; i < 120 && hoop.references.hoopTrigger->IsEnabled(); ++i)
            StepFrames(1);
        StepFrames(1);
    }

    /// Sends the flying ball against the right side wall and waits for the contact.
    void BounceOffTheWall() {
        // Compared with the count before the throw, so the helper also works for a second contact
        // in the same flight.
        int before = TheBall().wallBounce;
        float y = TheBall().GetTransform().GetPosition().y;
        // Height is kept and only x is set. At a speed of 10 the 30 frames cover up to 5 units,
        // enough to get from 3.5 to the wall.
        Throw({3.5f, y, 0.0f}, {10.0f, 0.0f});
        for (int i = 0; i < 30 && TheBall().wallBounce == before; ++i)
            StepFrames(1);
    }

    // Returns the clips asked for since the last call and empties the queue. A call whose result
    // is dropped therefore clears away earlier sounds.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& sound : engine_->GetAudio().GetPendingSounds())
            names.push_back(sound.clip);
        engine_->GetAudio().Drain();
        return names;
    }

    static bool Has(const std::vector<std::string>& sounds, const std::string& clip) {
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }
};

TEST_F(BallRoundTest, ABallRisingThroughAHoopScoresOnceOnTheWayDown) {
    Load();
    CutFirstRope();
    Hoop& hoop = FirstHoop();
    engine::Vec3 at = hoop.GetTransform().GetPosition();
    // From 2 below the opening, fast enough to rise about 2.5 above it.
    float gravity = -data_->physics.gravity.y;
    // A throw that rises by h starts at the root of 2gh. Here h is 4.5: 2 up to the opening and
    // 2.5 beyond it.
    Throw({at.x, at.y - 2.0f, 0.0f}, {0.0f, std::sqrt(2.0f * gravity * 4.5f)});
    bool roseAbove = false;
    for (int i = 0; i < 240 && hoop.references.hoopTrigger->IsEnabled(); ++i) {
        StepFrames(1);
        // One unit above the hoop and still rising means the ball has left through the top.
        if (TheBall().GetTransform().GetPosition().y > at.y + 1.0f &&
            TheBall().GetVelocity().y > 0) {
            roseAbove = true;
            EXPECT_EQ(Game().score, 0) << "the upward exit is no pass";
        }
    }
    // Without this, a ball that never got above the hoop would skip the score check in the loop
    // unnoticed.
    EXPECT_TRUE(roseAbove);
    EXPECT_FALSE(hoop.references.hoopTrigger->IsEnabled());
    EXPECT_EQ(Game().score, 2);
    // Another second on the new rope must not score the same hoop again.
    StepFrames(60);
    EXPECT_EQ(Game().score, 2);
    ASSERT_TRUE(TheBall().anchor);
    // The ball is caught by an anchor at the height of the hoop it has just passed.
    EXPECT_FLOAT_EQ(TheBall().anchor->GetTransform().GetPosition().y, at.y);
}

TEST_F(BallRoundTest, RimTouchedThenThroughScoresOneWithoutPerfectWaveOrHoopSound) {
    Load();
    CutFirstRope();
    Hoop& hoop = FirstHoop();
    Sounds();
    // At 0.75 off the centre the ball meets the rim and still falls through.
    DropThrough(hoop, -0.75f);
    ASSERT_FALSE(hoop.references.hoopTrigger->IsEnabled());
    EXPECT_FALSE(hoop.isPerfect);
    EXPECT_EQ(Game().score, 1);
    // A touched rim brings the chain back to 1, and the score of the pass is that 1.
    EXPECT_EQ(Game().chainPerfect, 1);
    EXPECT_FALSE(hoop.references.outerWave->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(hoop.references.innerWave->GetGameObject().IsActiveSelf());
    std::vector<std::string> sounds = Sounds();
    // Matches any clip whose name begins with "bounce"; "bigBounce" does not.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const std::string& s) { return s.rfind("bounce", 0) == 0; }));
    EXPECT_FALSE(Has(sounds, "woosh"));
}

TEST_F(BallRoundTest, WallContactsMakeOneBounceAndTheTrailTurnsBackAfterTheHoop) {
    Load();
    CutFirstRope();
    const BallParameters& skin = *TheBall().CurrentParameters();
    // Two separate contacts, so that the score below can show whether the bounce bonus is given
    // once or per contact.
    BounceOffTheWall();
    BounceOffTheWall();
    EXPECT_EQ(TheBall().wallBounce, 2);
    EXPECT_EQ(TheBall().references.trail->GetStartColor(), skin.trailBounceColor);

    DropThrough(FirstHoop());
    // A perfect pass with a bounce: twice the chain of 2, not once per contact.
    EXPECT_EQ(Game().score, 4);
    EXPECT_EQ(TheBall().wallBounce, 0);
    EXPECT_EQ(TheBall().references.trail->GetStartColor(), skin.trailNormalColor);
    StepFrames(15);  // the drop onto the new rope
    // The start colour turns back with the pass itself; the end colour is checked after the drop.
    EXPECT_EQ(TheBall().references.trail->GetEndColor(), skin.trailNormalColor);
}

TEST_F(BallRoundTest, AChainOfFourBlackensTheRingAndPlaysFlameThenBigBounce) {
    Load();
    CutFirstRope();
    // Three perfect passes are taken as done, so the next one brings the chain to 4, where the
    // fire starts.
    Game().chainPerfect = 3;
    Sounds();
    DropThrough(FirstHoop());
    EXPECT_EQ(Game().chainPerfect, 4);
    EXPECT_EQ(FirstHoop().references.backSpriterenderer->GetColor(), engine::Color::Black());
    EXPECT_EQ(FirstHoop().references.frontSpriterenderer->GetColor(), engine::Color::Black());
    EXPECT_TRUE(FirstHoop().references.outerWave->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(TheBall().IsBurning());
    std::vector<std::string> sounds = Sounds();
    EXPECT_TRUE(Has(sounds, "flame"));
    EXPECT_FALSE(Has(sounds, "woosh"));

    // The first pass has placed a further hoop, and the last in the list is the next one to hit.
    DropThrough(LastHoop());
    EXPECT_EQ(Game().chainPerfect, 5);
    sounds = Sounds();
    // The flame sound belongs to the pass that lights the fire; from the fifth on the burning ball
    // plays this one.
    EXPECT_TRUE(Has(sounds, "bigBounce"));
    EXPECT_FALSE(Has(sounds, "flame"));
}

TEST_F(BallRoundTest, TheFinalHoopShrinksAndStopsTheBallAndPlacesNothingMore) {
    features.EnableLevelMode = true;
    Load();
    CutFirstRope();
    Hoop& hoop = FirstHoop();
    // Turns the hoop already in place into the final one, which spares playing a whole level.
    hoop.ResetHoop(true);
    // Counted after the reset and before the pass, so any difference comes from the pass.
    size_t anchors = Elements("Anchor").size();
    size_t hoops = Elements("Hoop").size();
    engine_->GetAudio().Drain();
    DropThrough(hoop);
    EXPECT_TRUE(hoop.references.finalFX->IsActiveSelf());
    EXPECT_EQ(Prefs().GetInt("LevelLD"), 2);
    EXPECT_EQ(TheBall().references.rigid2d->GetBodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(TheBall().GetVelocity(), engine::Vec2(0.0f, 0.0f));
    EXPECT_FALSE(TheBall().anchor);
    EXPECT_EQ(Elements("Anchor").size(), anchors);
    EXPECT_EQ(Elements("Hoop").size(), hoops);
    // The shrinking takes several frames, so the scales are read a third of a second later.
    StepFrames(20);
    EXPECT_NEAR(TheBall().GetTransform().GetLocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(hoop.references.finalState->GetTransform().GetLocalScale().x, 0.0f, 1e-4f);
}

TEST_F(BallRoundTest, APickUpDressesBallAndCourseAtOnceAndTheNextRoundStartsWithIt) {
    // Stored before the round loads; with this progress the first pass places a pick-up.
    Prefs().SetInt("Progression", 500);
    Load();
    CutFirstRope();
    DropThrough(FirstHoop());
    std::vector<engine::GameObject*> pickUps = Elements("SkinUnlock");
    ASSERT_EQ(pickUps.size(), 1u);
    const BallParameters* picked = pickUps[0]->GetComponent<SkinItem>()->_parameters;
    ASSERT_NE(picked, nullptr);
    EXPECT_FALSE(picked->IsUnlocked());

    // After the pass the ball hangs on the next anchor and must be cut loose to reach the pick-up.
    Release();
    Throw(pickUps[0]->GetTransform().GetPosition() + engine::Vec3(0.0f, 1.0f, 0.0f), {0.0f, -2.0f});
    for (int i = 0; i < 60 && pickUps[0]->IsActiveSelf(); ++i)
        StepFrames(1);
    EXPECT_FALSE(pickUps[0]->IsActiveSelf());
    EXPECT_TRUE(picked->IsUnlocked());
    EXPECT_EQ(Prefs().GetString("Skin"), picked->id);
    // The fallback of -1 shows that a 0 was really stored and the key not just removed.
    EXPECT_EQ(Prefs().GetInt("Progression", -1), 0);
    EXPECT_EQ(TheBall().CurrentParameters(), picked);
    // Hoops, anchors and clouds that were already placed must change too, not only those created
    // later.
    for (engine::GameObject* object : Elements("Hoop")) {
        EXPECT_EQ(object->GetComponent<Hoop>()->references.backSpriterenderer->GetSprite(),
                  picked->hoopBackSprite);
    }
    for (engine::GameObject* object : Elements("Anchor")) {
        auto* point = object->GetComponent<BallAnchor>()->references.point.Get();
        EXPECT_EQ(point->GetSprite(), picked->anchorSprite);
        EXPECT_EQ(point->GetColor(), picked->anchorColor);
    }
    for (engine::GameObject* object : Elements("BackgroundCloud")) {
        auto sprite =
            object->GetComponent<BackgroundCloud>()->references.spriteRenderer->GetSprite();
        // A cloud may use a sprite from either list of the skin, so both are searched.
        bool fromSkin = std::find(picked->wallSprites.begin(), picked->wallSprites.end(), sprite) !=
                            picked->wallSprites.end() ||
                        std::find(picked->wallSpritesSide.begin(), picked->wallSpritesSide.end(),
                                  sprite) != picked->wallSpritesSide.end();
        EXPECT_TRUE(fromSkin);
    }

    // Static, so it outlives the reload and tells the new scene that this is a restart.
    GameManager::restart = true;
    engine_->GetScene().ReloadAtEndOfFrame();
    // The first frame ends with the reload and the second runs the new scene. TheBall() then finds
    // a new ball.
    StepFrames(2);
    EXPECT_EQ(TheBall().CurrentParameters(), picked);
}

TEST_F(BallRoundTest, FallingIntoTheGameOverZoneEndsTheRound) {
    Load();
    CutFirstRope();
    int loads = engine_->GetScene().GetLoadCount();
    // Beside the hoop and at its height, so the ball falls past without a pass.
    Throw({-3.0f, FirstHoop().GetTransform().GetPosition().y, 0.0f}, {0.0f, -10.0f});
    for (int i = 0; i < 300 && engine_->GetScene().GetLoadCount() == loads; ++i)
        StepFrames(1);
    // Nothing was scored: the round ends with a reload at once.
    EXPECT_EQ(engine_->GetScene().GetLoadCount(), loads + 1);
}

}  // namespace
