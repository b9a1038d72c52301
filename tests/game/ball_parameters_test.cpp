/*
 * Checks when a skin counts as unlocked, what unlocking writes, and how the manager finds skins by
 * id or draws a locked one. The fixture gives a BallManager all the shipped skins; the unlock
 * state lives in the engine's prefs under "Skin_" and the id. Achievements stay off until a test
 * calls EnableAchievements.
 */
#include "game/ball_parameters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/app.h"
#include "data/feature_settings.h"
#include "engine/prefs/prefs.h"
#include "game/ball_manager.h"
#include "game/ball_test_scene.h"
#include "meta/achievement_catalog.h"
#include "meta/achievement_manager.h"

namespace {

class BallParametersTest : public EngineTest {
protected:
    void SetUp() override {
        manager_ = GetScene().CreateObject("BallManager")->AddComponent<BallManager>();
        // The manager gets plain pointers; the skins stay owned by the list in ball_test.
        for (const auto& skin : ball_test::Skins())
            manager_->ballParameters.push_back(skin.get());
    }

    /// The round's features with achievements on, and the achievement manager.
    AchievementManager* EnableAchievements() {
        features_.EnableAchievements = true;
        App* app = GetScene().CreateObject("App")->AddComponent<App>();
        app->Features = &features_;
        // Static, so the file is read once for all the tests that need it.
        static const AchievementCatalog catalog =
            AchievementCatalog::Load(HOOPDROP_ASSETS_DIR "/achievements.json");
        // The switch and the prefabs are set before EndBuild, so the manager is complete when the
        // build closes.
        GetScene().BeginBuild();
        auto* achievements =
            GetScene().CreateObject("Achievements")->AddComponent<AchievementManager>();
        achievements->EnableAchievements = true;
        achievements->references.achievementPrefabs = catalog.achievements;
        GetScene().EndBuild();
        return achievements;
    }

    engine::Prefs& Prefs() { return GetEngine().GetPrefs(); }

    FeatureSettings features_;
    BallManager* manager_ = nullptr;
};

TEST_F(BallParametersTest, OnAFreshInstallOnlyTheDefaultSkinIsUnlocked) {
    for (const BallParameters* skin : manager_->ballParameters)
        EXPECT_EQ(skin->IsUnlocked(), skin->id == "default") << skin->id;
}

TEST_F(BallParametersTest, AnUnlockKeyHoldingZeroStillCountsAsUnlocked) {
    // The presence of the key decides and not its value.
    Prefs().SetInt("Skin_1", 0);
    EXPECT_TRUE(ball_test::Skin("1").IsUnlocked());
}

TEST_F(BallParametersTest, UnlockingTheSecondSkinSetsTheUnlockedSkinsCounterToOne) {
    AchievementManager* achievements = EnableAchievements();
    ball_test::Skin("1").Unlock();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs().GetInt("Skin_1", -1), 1);
    // The default skin is not counted: two skins are usable now, yet the counter is 1.
    EXPECT_EQ(achievements->GetData(AchievementKeys::UnlockedSkins), 1);
    ball_test::Skin("10").Unlock();
    EXPECT_EQ(achievements->GetData(AchievementKeys::UnlockedSkins), 2);
}

TEST_F(BallParametersTest, WithoutAchievementsTheUnlockWritesOnlyTheKey) {
    // The scene has no App and no achievement manager here, and the unlock must still be stored.
    ball_test::Skin("1").Unlock();
    EXPECT_TRUE(Prefs().HasKey("Skin_1"));
}

TEST_F(BallParametersTest, GetBallWithIdTakesTheFirstExactMatch) {
    EXPECT_EQ(manager_->GetBallWithId("10"), &ball_test::Skin("10"));
    EXPECT_EQ(manager_->GetBallWithId("unknown"), nullptr);
    // Upper and lower case count as different.
    EXPECT_EQ(manager_->GetBallWithId("DEFAULT"), nullptr);
}

TEST_F(BallParametersTest, RandomLockedBallSkipsUnlockedAndAchievementSkins) {
    EnableAchievements();
    std::set<std::string> drawn;
    // The draw is random, so the rules are checked on each of many draws.
    for (int i = 0; i < 200; ++i) {
        const BallParameters* skin = manager_->GetRandomLockedBall();
        ASSERT_NE(skin, nullptr);
        EXPECT_FALSE(skin->IsUnlocked());
        EXPECT_FALSE(skin->IsUnlockableByAchievement());
        drawn.insert(skin->id);
    }
    EXPECT_GE(drawn.size(), 2u);
    for (const std::string& id : drawn)
        Prefs().SetInt("Skin_" + id, 1);
    // This relies on the 200 draws having hit every skin that can be drawn: one that was missed
    // would still be locked and could be returned.
    EXPECT_EQ(manager_->GetRandomLockedBall(), nullptr);
}

}  // namespace
