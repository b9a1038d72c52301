/*
 * Checks a round from first tap to closing, along with its points, skin prices and stored
 * progress. Values go into Prefs and the feature flags before Load, which builds the scene and its
 * GameManager. Tests then either play by cutting the first rope and stepping frames, or call the
 * manager's methods directly. Results are read both from the manager and from Prefs, since later
 * rounds start from the stored values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/ball_parameters.h"
#include "game/hoop.h"
#include "round_fixture.h"
#include "support/case_name.h"

namespace {

using GameManagerTest = RoundTest;

// Plays the first pass for real. The perfect chain starts at 1 and rises to 2, and a perfect pass
// scores the new chain value, hence 2 points. The 90 frames give the ball a second and a half to
// fall.
TEST_F(GameManagerTest, FirstTapStartsTheRoundAndTheStraightDropIsAPerfectPass) {
    Load();
    EXPECT_FALSE(Game().hasGameStarted);
    EXPECT_EQ(Game().chainPerfect, 1);
    CutFirstRope();
    EXPECT_TRUE(Game().hasGameStarted);
    StepFrames(90);
    EXPECT_EQ(Game().score, 2);
    EXPECT_EQ(Game().chainPerfect, 2);
    // The ball now hangs on a new anchor at the first hoop's centre, with the next hoop below.
    ASSERT_TRUE(TheBall().anchor);
    EXPECT_FLOAT_EQ(TheBall().anchor->GetTransform().GetPosition().y,
                    data_->course.startHoopPosition.y);
    EXPECT_EQ(Elements("Hoop").size(), 2u);
}

// One call of AddScore with the points it must add and the chain it must leave behind. A perfect
// pass raises the chain by one and scores its new value; any other pass sets the chain back to 1
// and scores 1. A wall bounce doubles the points.
struct Pass {
    bool perfect;
    bool bounce;
    int points;
    int chainAfter;
};

struct PointsCase {
    const char* name;
    std::vector<Pass> passes;
};

class PointsTable : public GameManagerTest, public testing::WithParamInterface<PointsCase> {};

TEST_P(PointsTable, EveryPassScoresItsPoints) {
    Load();
    int expected = 0;
    for (const Pass& pass : GetParam().passes) {
        int before = Game().score;
        // Passes follow one another in the same round, so each result depends on the chain left by
        // the ones before.
        Game().AddScore(1, pass.perfect, pass.bounce);
        expected += pass.points;
        EXPECT_EQ(Game().score - before, pass.points);
        EXPECT_EQ(Game().chainPerfect, pass.chainAfter);
        // The ball burns from a chain of 4, which is the third perfect pass in a row, and goes out
        // as soon as the chain drops.
        EXPECT_EQ(TheBall().IsBurning(), pass.chainAfter >= 4);
    }
    EXPECT_EQ(Game().score, expected);
    // Points also add to the stored progress towards the next skin.
    EXPECT_EQ(Prefs().GetInt("Progression"), expected);
}

// The last pass of the third case raises the chain from 5 to 6 and is doubled by the wall, giving
// 12. The fourth case builds the chain twice, to show that a miss puts the fire out and that the
// chain starts again from 1.
INSTANTIATE_TEST_SUITE_P(
    Round, PointsTable,
    testing::Values(PointsCase{"PlainAndWall", {{false, false, 1, 1}, {false, true, 2, 1}}},
                    PointsCase{"TwoPerfects", {{true, false, 2, 2}, {true, false, 3, 3}}},
                    PointsCase{"WallBeforeTheFifthPerfect",
                               {{true, false, 2, 2},
                                {true, false, 3, 3},
                                {true, false, 4, 4},
                                {true, false, 5, 5},
                                {true, true, 12, 6}}},
                    PointsCase{"MissAfterABurningChainPutsTheFireOut",
                               {{true, false, 2, 2},
                                {true, false, 3, 3},
                                {true, false, 4, 4},
                                {false, false, 1, 1},
                                {true, false, 2, 2},
                                {true, false, 3, 3},
                                {true, false, 4, 4},
                                {false, true, 2, 1}}}),
    [](const testing::TestParamInfo<PointsCase>& param) { return param.param.name; });

struct PriceCase {
    bool alternate;
    std::vector<int> prices;  // for 1, 2, ... unlocked skins
};

class PriceTable : public GameManagerTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTable, PriceGrowsWithEveryUnlockedSkinUpTo800) {
    features.EnableAlternateUnlockSkinCurve = GetParam().alternate;
    Load();
    EXPECT_EQ(Game().GetPrice(0), 0);
    const std::vector<int>& prices = GetParam().prices;
    // Index 0 holds the price for one unlocked skin, hence the shift by one.
    for (size_t i = 0; i < prices.size(); ++i) {
        EXPECT_EQ(Game().GetPrice(static_cast<int>(i) + 1), prices[i]) << "level " << i + 1;
    }
    EXPECT_EQ(Game().GetPrice(40), 800);
}

// The default price is 10 x n x (n + 1) for n unlocked skins: 20, 60, 120 and so on. At n = 9 it
// would be 900 and is held at 800. The alternate price grows by 25, then 30, then 35, and would be
// 825 at n = 15, where the same limit applies.
INSTANTIATE_TEST_SUITE_P(
    Round, PriceTable,
    testing::Values(
        PriceCase{false, {20, 60, 120, 200, 300, 420, 560, 720, 800, 800, 800, 800, 800, 800, 800}},
        PriceCase{true, {20, 45, 75, 110, 150, 195, 245, 300, 360, 425, 495, 570, 650, 735, 800}}),
    [](const testing::TestParamInfo<PriceCase>& param) {
        return std::string(param.param.alternate ? "AlternateCurve" : "DefaultCurve");
    });

// The one unlocked skin is "default", which counts although nothing is stored for it.
TEST_F(GameManagerTest, FreshInstallPriceIsForOneUnlockedSkin) {
    Load();
    EXPECT_EQ(Game().unlockedSkins, 1);
    EXPECT_EQ(Game().nextSkinCountdown, 20);
}

TEST_F(GameManagerTest, OnlyProgressionSkinsCountTowardsThePrice) {
    // Every skin unlocked: only "default" and the pick-up skins count.
    int progression = 0;
    for (const auto& skin : data_->skins) {
        // A skin tied to an achievement is unlocked below but left out of the expected count, so
        // it must not raise the price.
        bool byAchievement = false;
        for (const AchievementPrefab& prefab : data_->achievements.achievements) {
            byAchievement = byAchievement || prefab.unlockableSkinId == skin->id;
        }
        if (skin->id == "default") continue;
        if (byAchievement) {
            Prefs().SetInt(skin->UnlockKey(), 1);
        } else {
            Prefs().SetInt(skin->UnlockKey(), 0);  // presence is what counts
            ++progression;
        }
    }
    ASSERT_GT(progression, 0);
    Load();
    EXPECT_EQ(Game().unlockedSkins, progression + 1);
    EXPECT_EQ(Game().nextSkinCountdown, Game().GetPrice(progression + 1));
    // Nothing is left for a pick-up.
    Game().currentSkinCountdown = 10000;
    Game().AddNextHoop(-20.0f);
    EXPECT_TRUE(Elements("SkinUnlock").empty());
}

// The stored 25 exceeds the price of 20, but the surplus of 5 is not carried over: progress
// restarts at 0. With two skins unlocked the next price is 60.
TEST_F(GameManagerTest, CollectedPickUpRestartsTheProgress) {
    Prefs().SetInt("Progression", 25);
    Load();
    Game().OnNewSkinUnlocked();
    EXPECT_EQ(Game().currentSkinCountdown, 0);
    EXPECT_EQ(Game().unlockedSkins, 2);
    EXPECT_EQ(Game().nextSkinCountdown, 60);
    EXPECT_EQ(Prefs().GetInt("Progression", -1), 0);
}

// The counters stop at the largest int instead of wrapping to a negative number. One below the
// limit plus 4 points would overflow, and a stored level already at the limit must survive a
// success unchanged.
TEST_F(GameManagerTest, StoredCountersAtTheLimitStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Prefs().SetInt("Progression", kMax - 1);
    Prefs().SetInt("LEVEL_SCORE", kMax - 1);
    Prefs().SetInt("LevelLD", kMax);
    Load();
    EXPECT_EQ(Game().score, kMax - 1);
    Game().AddScore(1, true, true);  // a perfect bounce: 2 x 2 points
    EXPECT_EQ(Game().score, kMax);
    EXPECT_EQ(Prefs().GetInt("Progression"), kMax);
    Game().AddScore(1, false, false);
    EXPECT_EQ(Game().score, kMax);
    EXPECT_EQ(Prefs().GetInt("Progression"), kMax);

    Game().LevelSuccess();
    EXPECT_EQ(Prefs().GetInt("LevelLD"), kMax);
    EXPECT_EQ(Prefs().GetInt("LEVEL_SCORE"), kMax);
}

// Only a strictly higher score is stored as the best: 50 against 50 writes nothing, 51 does.
TEST_F(GameManagerTest, BestScoreEqualToTheRoundIsNotWrittenAgain) {
    Prefs().SetInt("Best", 50);
    Load();
    EXPECT_EQ(Game().bestScore, 50);
    // Gone from the store: a write of the same value would bring the key back.
    Prefs().DeleteKey("Best");
    Game().score = 50;
    Game().GameOver();
    StepFrames(1);
    EXPECT_TRUE(Game().IsClosed());
    EXPECT_FALSE(Prefs().HasKey("Best"));

    Game().score = 51;
    Game().GameOver();
    EXPECT_EQ(Prefs().GetInt("Best"), 51);
    EXPECT_EQ(Game().bestScore, 51);
}

// A round that ends at 0 points is not closed but replaced by a fresh scene, and the best score
// stays as it was.
TEST_F(GameManagerTest, RoundEndingWithNoPointsReloadsTheScene) {
    Prefs().SetInt("Best", 7);
    Load();
    // The reload destroys this manager. The handle shows that, while Game() returns the new one
    // afterwards.
    engine::Handle<GameManager> first = &Game();
    int loads = engine_->GetScene().GetLoadCount();
    CutFirstRope();
    Game().GameOver();
    EXPECT_FALSE(Game().IsClosed());
    StepFrames(1);
    EXPECT_EQ(engine_->GetScene().GetLoadCount(), loads + 1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(Game().hasGameStarted);
    // The flag stays false, so this reload does not count as a restart that skips the home screen.
    EXPECT_FALSE(GameManager::restart);
    EXPECT_EQ(Prefs().GetInt("Best"), 7);
}

TEST_F(GameManagerTest, ClosingHidesTheCourseAndReviveBringsItBack) {
    Load();
    CutFirstRope();
    StepFrames(90);
    // The score must not be 0 here, or GameOver would reload the scene instead of closing the
    // round.
    ASSERT_EQ(Game().score, 2);
    Game().GameOver();
    EXPECT_TRUE(Game().IsClosed());
    EXPECT_TRUE(Elements("Hoop").empty());
    EXPECT_EQ(Prefs().GetInt("LEVEL_SCORE", -1), 0);

    // Revive reopens the same round: the hoops return, the chain goes back from 2 to 1, and the
    // ball hangs on the last anchor again.
    Game().Revive();
    EXPECT_FALSE(Game().IsClosed());
    EXPECT_TRUE(Game().HasUsedExtraLife);
    EXPECT_EQ(Game().chainPerfect, 1);
    EXPECT_FALSE(Elements("Hoop").empty());
    ASSERT_TRUE(TheBall().anchor);
    EXPECT_EQ(TheBall().anchor.Get(), Game()._lastAnchor.Get());
}

TEST_F(GameManagerTest, RestartSkipsTheHomeScreen) {
    // The flag is static and must be set before Load, since the round decides at its start whether
    // to show the title.
    GameManager::restart = true;
    Load();
    engine::GameObject* title = Game().references.title.Get();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->IsActiveSelf());
}

TEST_F(GameManagerTest, SavedSkinIsWornAndUnknownSkinsChangeNothing) {
    Prefs().SetString("Skin", "3");
    Load();
    ASSERT_NE(TheBall().CurrentParameters(), nullptr);
    EXPECT_EQ(TheBall().CurrentParameters()->id, "3");
    EXPECT_EQ(Game().selectedSkin, "3");

    // An unknown id must leave the selection, the stored value and the worn skin as they were, so
    // a bad id is never saved.
    Game().SelectSkin("no-such-skin");
    EXPECT_EQ(Game().selectedSkin, "3");
    EXPECT_EQ(Prefs().GetString("Skin"), "3");
    EXPECT_EQ(TheBall().CurrentParameters()->id, "3");
}

// No frames are stepped after SelectSkin, so hoops already placed, the camera background and the
// stored id must all change within the call.
TEST_F(GameManagerTest, SwitchingSkinDressesEveryPlacedHoop) {
    Load();
    Game().SelectSkin("5");
    const BallParameters* skin = TheBall().CurrentParameters();
    ASSERT_EQ(skin->id, "5");
    for (engine::GameObject* object : Elements("Hoop")) {
        Hoop* hoop = object->GetComponent<Hoop>();
        EXPECT_EQ(hoop->colorEffect, skin->hoopColorEffect);
    }
    EXPECT_EQ(Game().mainCamera->GetBackgroundColor(), skin->innerWallColor);
    EXPECT_EQ(Prefs().GetString("Skin"), "5");
}

}  // namespace
