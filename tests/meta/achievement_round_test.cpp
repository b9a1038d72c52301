/*
 * Plays achievements through in the full round scene with the shipped data, where the manager, the
 * inventory, the ball skins and the daily check work together. Each test first puts its starting
 * state into the preferences, then calls Load to build the scene, and finally reads the counters,
 * markers and skin flags. Load has to come after the preparation because the scene picks up the
 * stored state as it starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/binary_date.h"
#include "data/local_clock.h"
#include "data/player_data.h"
#include "game/round_fixture.h"
#include "meta/achievement.h"
#include "meta/achievement_manager.h"
#include "meta/inventory_manager.h"

namespace {

using Keys = AchievementKeys;

class AchievementRoundTest : public RoundTest {
protected:
    // The switch is turned on after the base setup and before the test calls Load, so the scene is
    // built with achievements enabled.
    void SetUp() override {
        RoundTest::SetUp();
        features.EnableAchievements = true;
    }
    AchievementManager& Counters() { return *AchievementManager::instance.Get(); }
};

TEST_F(AchievementRoundTest, ABallSkinUnlockThatMeetsAnotherAchievementValidatesBothInOneWrite) {
    // Three balls unlocked already: the next one makes four besides the default.
    for (const char* id : {"1", "10", "3"})
        Prefs().SetInt(std::string("Skin_") + id, 1);
    Load();
    // Jumps straight to 25 with one write, so the whole chain below has to happen within this
    // call.
    Counters().SetPersistentData(Keys::GamePlayed, 25);

    // "Play 25 rounds" unlocked ball 5; counting it wrote UnlockedSkins = 4, which validated
    // "Unlock 4 balls" inside that write and unlocked ball 6 in turn.
    EXPECT_TRUE(Prefs().HasKey("BallRopeAchievement255_v"));
    EXPECT_TRUE(Prefs().HasKey("Skin_5"));
    EXPECT_TRUE(Prefs().HasKey("BallRopeAchievement46_v"));
    EXPECT_TRUE(Prefs().HasKey("Skin_6"));
    // Starts from three unlocked balls: ball 5 makes 4 and ball 6 makes 5. The achievement for
    // ball 6 still reports 4, the state it was validated with.
    EXPECT_EQ(Counters().GetData(Keys::UnlockedSkins), 5);
    EXPECT_EQ(Counters().GetAchievementForSkin("6")->GetCurrentState(), 4);

    // The unlock asked for a save: the counters are in the stored record after the frame.
    StepFrames(1);
    std::string stored = Prefs().GetString("Data.PlayerData");
    EXPECT_NE(stored.find("\"GamePlayed\":25"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"UnlockedSkins\":5"), std::string::npos) << stored;
}

TEST_F(AchievementRoundTest, TheSceneStartCountsANewDayAndRecordsToday) {
    const LocalClock& clock = LocalClock::System();
    int64_t twoDaysAgo = clock.LocalToday() - 2 * LocalClock::kTicksPerDay;
    // A stored earlier date is needed because a first start without one counts no day. The two-day
    // gap still adds just 1.
    Prefs().SetString("Data.PlayerData", R"({"InstallVersion":"0.1","LastConnection":)" +
                                             std::to_string(ToLocalBinary(twoDaysAgo, clock)) +
                                             "}");
    Load();
    PlayerStorage& record = PlayerData::Instance().Storage();
    EXPECT_EQ(record.GetAchievement(Keys::DaysPlayed, 0), 1);
    EXPECT_EQ(FromLocalBinary(record.LastConnection, clock), clock.LocalToday());

    // A restart the same day counts nothing more.
    engine_->GetScene().ReloadAtEndOfFrame();
    // The first frame ends with the reload, so the second is a full frame of the new scene.
    StepFrames(2);
    EXPECT_EQ(record.GetAchievement(Keys::DaysPlayed, 0), 1);
}

TEST_F(AchievementRoundTest, TheSceneHoldsTheShippedAchievementsAndInventory) {
    Load();
    EXPECT_TRUE(Counters().EnableAchievements);
    EXPECT_EQ(Counters().achievements.size(), Counters().references.achievementPrefabs.size());
    for (const AchievementPrefab& prefab : Counters().references.achievementPrefabs) {
        if (prefab.IsBallRope()) {
            // Parsing leaves this pointer null; by the time the scene is loaded it must be
            // resolved for the ball-skin kinds, and a wrong id in the data would show here.
            EXPECT_NE(prefab.unlockableSkin, nullptr) << prefab.unlockableSkinId;
        }
    }
    ASSERT_TRUE(InventoryManager::instance);
    ASSERT_NE(InventoryManager::instance->GetCurrentSkin(), nullptr);
    EXPECT_EQ(InventoryManager::instance->GetCurrentSkin()->id, "plain");
}

}  // namespace
