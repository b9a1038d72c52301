/*
 * Runs whole rounds and checks how the course is laid, scrolled and finished. Stored values and
 * feature flags are set before Load, because the round takes them up as it starts. Load places the
 * first hoop; the tests then call AddNextHoop or RepositionCamera directly instead of playing, and
 * look up the placed objects by tag through Elements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "game/ball_parameters.h"
#include "game/hoop.h"
#include "round_fixture.h"
#include "support/case_name.h"

namespace {

using CourseTest = RoundTest;

// A stored progress of 500 is far above the price of 20 for the first skin, so a pick-up is due
// from the start. Its absence after Load therefore comes from the first hoop's exemption and not
// from lack of progress.
TEST_F(CourseTest, FirstHoopNeverCarriesAPickUpButTheSecondDoes) {
    Prefs().SetInt("Progression", 500);
    Load();
    EXPECT_EQ(Game().currentSkinCountdown, 500);
    EXPECT_TRUE(Elements("SkinUnlock").empty());
    EXPECT_FALSE(Game().skinSpawn);

    Game().AddNextHoop(-20.0f);
    std::vector<engine::GameObject*> pickUps = Elements("SkinUnlock");
    ASSERT_EQ(pickUps.size(), 1u);
    // The last element is taken to be the hoop just placed, the one the pick-up belongs to.
    engine::GameObject* hoop = Elements("Hoop").back();
    engine::Vec3 hoopAt = hoop->GetTransform().GetPosition();
    engine::Vec3 at = pickUps[0]->GetTransform().GetPosition();
    EXPECT_GE(at.y - hoopAt.y, 1.0f);
    EXPECT_LE(at.y - hoopAt.y, 3.0f);
    EXPECT_LE(std::abs(at.x), 3.5f);
    EXPECT_TRUE(Game().skinSpawn);

    // At most one per round.
    Game().AddNextHoop(-40.0f);
    EXPECT_EQ(Elements("SkinUnlock").size(), 1u);
}

TEST_F(CourseTest, HoopsLieSevenToThirteenBelowAtTheAllowedPlaces) {
    Load();
    float y = -10.0f;
    for (int i = 0; i < 200; ++i) {
        Game().AddNextHoop(y);
        engine::Vec3 at = Elements("Hoop").back()->GetTransform().GetPosition();
        EXPECT_GE(y - at.y, 7.0f);
        EXPECT_LE(y - at.y, 13.0f);
        EXPECT_TRUE(std::abs(at.x) < 2.0f || std::abs(at.x) == 3.3f) << at.x;
        // The next hoop is measured from the one just placed, so the test walks down a continuous
        // course like a round does.
        y = at.y;
    }
}

// One level with the number of hoops it must have. From level 1 to 10 the uncapped length grows
// from 9 to 18, one hoop a level, while the capped length stops at 13.
struct LevelCase {
    int level;
    bool cap;
    int hoops;  // the last one is the final hoop
};

class LevelLength : public CourseTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelLength, TheFinalHoopEndsTheLevel) {
    features.EnableLevelMode = true;
    features.EnableLevelCapLength = GetParam().cap;
    Prefs().SetInt("LevelLD", GetParam().level);
    Load();
    float y = -10.0f;
    // Starts at 2 because Load has already placed the first hoop. For nine hoops this makes eight
    // calls, at -20, -30 and so on.
    for (int placed = 2; placed <= GetParam().hoops; ++placed)
        Game().AddNextHoop(y -= 10.0f);
    std::vector<engine::GameObject*> hoops = Elements("Hoop");
    ASSERT_EQ(static_cast<int>(hoops.size()), GetParam().hoops);
    for (size_t i = 0; i < hoops.size(); ++i) {
        // Only the last hoop may be final; an earlier one would end the level too soon.
        EXPECT_EQ(hoops[i]->GetComponent<Hoop>()->IsFinal(), i + 1 == hoops.size()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Round, LevelLength,
                         testing::Values(LevelCase{1, false, 9}, LevelCase{1, true, 9},
                                         LevelCase{10, true, 13}, LevelCase{10, false, 18}),
                         [](const testing::TestParamInfo<LevelCase>& param) {
                             // Level 1 and level 10 each occur twice, so the cap has to be part of
                             // the name to keep test names unique.
                             return case_name::Join("Level" + case_name::Part(param.param.level),
                                                    param.param.cap ? "Capped" : "Uncapped");
                         });

TEST_F(CourseTest, LevelSuccessCarriesTheScoreAndAFailureResetsIt) {
    features.EnableLevelMode = true;
    Load();
    Game().score = 42;
    Game().LevelSuccess();
    // The repeated call must do nothing: the stored level is 2 afterwards, not 3.
    Game().LevelSuccess();
    EXPECT_EQ(Prefs().GetInt("LevelLD"), 2);
    EXPECT_EQ(Prefs().GetInt("LEVEL_SCORE"), 42);
    // The ball leaving the playfield now changes nothing.
    Game().GameOver();
    EXPECT_FALSE(Game().IsClosed());
    // The round closes with a delay after the success. It is still open after 80 frames and closed
    // after 82, about 1.37 s.
    StepFrames(80);  // 1.33 s
    EXPECT_FALSE(Game().IsClosed());
    StepFrames(2);
    EXPECT_TRUE(Game().IsClosed());
    EXPECT_EQ(Game().bestScore, 42);

    GameManager::restart = true;
    // The reload waits for the end of the frame, so frames have to pass before Game() is the new
    // round. That round takes its score from LEVEL_SCORE.
    engine_->GetScene().ReloadAtEndOfFrame();
    StepFrames(2);
    EXPECT_EQ(Game().score, 42);
    Game().GameOver();
    // The default of -1 tells a stored 0 from a missing key. Failure clears the carried score but
    // keeps the level reached.
    EXPECT_EQ(Prefs().GetInt("LEVEL_SCORE", -1), 0);
    EXPECT_EQ(Prefs().GetInt("LevelLD"), 2);
}

TEST_F(CourseTest, PassAtMinusHundredMovesTheCameraRecyclesAboveAndAddsClouds) {
    Load();
    // The two anchors lie on either side of the recycling limit of 15 above the pass at -100.
    BallAnchor* kept = Game().AddAnchor(engine::Vec3(0.0f, -85.0f, 0.0f));
    BallAnchor* recycled = Game().AddAnchor(engine::Vec3(0.0f, -84.9f, 0.0f));
    Game().RepositionCamera(-100.0f);
    EXPECT_TRUE(kept->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(recycled->GetGameObject().IsActiveSelf());
    // The first anchor and hoop were far above.
    EXPECT_TRUE(Elements("Hoop").empty());
    EXPECT_EQ(Elements("Anchor").size(), 1u);
    // Clouds must be laid to at least 20 below the pass, ahead of the camera.
    EXPECT_LE(Game().cloudYPos, -120);
    float lowest = 0.0f;
    for (engine::GameObject* cloud : Elements("BackgroundCloud")) {
        lowest = std::min(lowest, cloud->GetTransform().GetPosition().y);
    }
    EXPECT_LE(lowest, -120.0f);

    // After 40 frames, two thirds of a second, the camera stands 6 below the pass height.
    StepFrames(40);
    EXPECT_FLOAT_EQ(Game().mainCamera->GetTransform().GetPosition().y, -106.0f);
}

// The scale follows a hoop's index in the round. Index 25 gives 1.5 - 25 x 0.012 = 1.2, and index
// 59 would give 0.792 but is held at 0.9.
TEST_F(CourseTest, BiggerHoopsShrinkFromOneAndAHalfToPointNine) {
    features.EnableBiggerHoops = true;
    Load();
    float y = -10.0f;
    for (int placed = 2; placed <= 60; ++placed)
        Game().AddNextHoop(y -= 10.0f);
    std::vector<engine::GameObject*> hoops = Elements("Hoop");
    ASSERT_EQ(hoops.size(), 60u);
    EXPECT_FLOAT_EQ(hoops[0]->GetTransform().GetLocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(hoops[25]->GetTransform().GetLocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(hoops[59]->GetTransform().GetLocalScale().y, 0.9f);
}

TEST_F(CourseTest, SideDecorationsSitAtTheWalls) {
    Load();
    float y = -10.0f;
    for (int i = 0; i < 20; ++i)
        Game().RepositionCamera(y -= 10.0f);
    int sides = 0;
    for (engine::GameObject* cloud : Elements("BackgroundCloud")) {
        float x = cloud->GetTransform().GetPosition().x;
        EXPECT_LE(std::abs(x), 6.0f);
        // Side decorations are recognised by their exact x of 5.25; other clouds may lie anywhere
        // up to 6 from the middle.
        if (std::abs(x) == 5.25f) ++sides;
    }
    bool hasSideSprites = !TheBall().CurrentParameters()->wallSpritesSide.empty();
    // Holds in both directions: a skin with side sprites must show some at the walls, and a skin
    // without them must show none.
    EXPECT_EQ(sides > 0, hasSideSprites);
}

}  // namespace
