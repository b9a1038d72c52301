/*
 * Tests the extras that some ball skins bring along: circling flies, a score display and an
 * inventory badge. The fly tests use a lone ball in a test scene, while the other two load a whole
 * round because they need its score or inventory. In both, a change to the ball or the round is
 * followed by a stepped frame before the add-on is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/ball_skin.h"
#include "game/ball_test_scene.h"
#include "game/poop_ball.h"
#include "game/poop_fly.h"
#include "game/robot_ball.h"
#include "game/use_skin.h"
#include "meta/inventory_manager.h"
#include "round_fixture.h"

namespace {

class FliesTest : public EngineTest {
protected:
    void SetUp() override {
        ball_ = ball_test::MakeBall(GetScene(), physics_, ball_test::Skin("1"), {0, 0, 0});
        StepFrames(1);
        // The swarm belongs to the skin object, so this pointer is good only while the ball keeps
        // that skin.
        swarm_ = ball_->CurrentSkin()->GetGameObject().GetComponentInChildren<PoopBall>();
        ASSERT_NE(swarm_, nullptr);
    }

    /// Whether every fly plays `controller`.
    bool AllPlay(const std::shared_ptr<const engine::AnimatorController>& controller) {
        // Controllers are compared by identity, not by content. An empty swarm would count as a
        // match; the test of the swarm's size rules that out.
        for (const auto& fly : swarm_->Flies()) {
            if (fly->animatorController->GetController() != controller) return false;
        }
        return true;
    }

    PhysicsSettings physics_;
    Ball* ball_ = nullptr;
    PoopBall* swarm_ = nullptr;
};

TEST_F(FliesTest, FourToSixFliesCircleTheBallFromOutsideIt) {
    size_t count = swarm_->Flies().size();
    EXPECT_GE(count, 4u);
    EXPECT_LE(count, 6u);
    for (const auto& fly : swarm_->Flies()) {
        // The flies are not children of the ball, so they must follow their target themselves and
        // do not move along with its transform.
        EXPECT_EQ(fly->GetTransform().GetParent(), nullptr);
        EXPECT_EQ(fly->target, &swarm_->GetGameObject());
    }
    // They stay around the ball as it moves away.
    ball_->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    StepFrames(600);
    for (const auto& fly : swarm_->Flies()) {
        // The ball moved 10 units, so flies still circling the old place would be farther away
        // than 6.
        EXPECT_LT(engine::Vec3::Distance(fly->GetTransform().GetPosition(),
                                         ball_->GetTransform().GetPosition()),
                  6.0f);
    }
}

TEST_F(FliesTest, FliesOfABurningBallUseTheFireAnimationUntilTheFireIsOut) {
    EXPECT_TRUE(AllPlay(swarm_->flyAnimation));
    ball_->Burn();
    StepFrames(1);
    EXPECT_TRUE(AllPlay(swarm_->flyFireAnimation));
    ball_->StopBurn();
    StepFrames(1);
    EXPECT_TRUE(AllPlay(swarm_->flyAnimation));
}

TEST_F(FliesTest, FliesDieWithTheSkinObject) {
    // A copy of the handles, since the swarm and its list go away with the old skin. A handle
    // tests false once its object is destroyed.
    std::vector<engine::Handle<PoopFly>> flies = swarm_->Flies();
    ball_->SetParameters(ball_test::Skin("default"));
    StepFrames(1);
    for (const auto& fly : flies)
        EXPECT_FALSE(fly);
}

using AddOnRoundTest = RoundTest;

TEST_F(AddOnRoundTest, TheRobotBallPrintsTheScore) {
    Load();
    Game().SelectSkin("11");
    StepFrames(1);
    auto* robot = TheBall().CurrentSkin()->GetGameObject().GetComponentInChildren<RobotBall>();
    ASSERT_NE(robot, nullptr);
    ASSERT_FALSE(robot->_scoreTexts.empty());
    // One point doubled by the bounce makes a score of 2, the text expected below.
    Game().AddScore(1, false, true);
    StepFrames(1);
    for (const auto& text : robot->_scoreTexts)
        EXPECT_EQ(text->GetText(), "2");
}

TEST_F(AddOnRoundTest, TheInventoryBadgeShowsTheCurrentInventorySkin) {
    Load();
    Game().SelectSkin("13");
    StepFrames(1);
    auto* badge = TheBall().CurrentSkin()->GetGameObject().GetComponentInChildren<UseSkin>();
    ASSERT_NE(badge, nullptr);
    InventorySkin current = InventoryManager::instance->GetCurrentSkin();
    // Without a current skin the comparison would prove nothing and the sprite could not be read.
    ASSERT_TRUE(current);
    EXPECT_EQ(badge->skin, current);
    EXPECT_EQ(badge->GetComponent<engine::SpriteRenderer>()->GetSprite(), current->sprite);
}

}  // namespace
