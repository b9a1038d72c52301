/*
 * Checks the shipped leaderboard file against the values expected of it, then the consistency
 * check that Parse applies to a layout. Both tests report failures through AssetError, whose text
 * has to lead to the field at fault.
 */
#include "leaderboard/leaderboard_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "util/asset_error.h"

namespace {

TEST(LeaderboardSettingsTest, GameAssetHoldsTheDesignerValues) {
    LeaderboardSettings s = LeaderboardSettings::Load(HOOPDROP_ASSETS_DIR "/leaderboard.json");
    EXPECT_TRUE(s.config.allowAnimationSkip);
    EXPECT_FLOAT_EQ(s.config.delaySkipBtn, 1.0f);
    EXPECT_FALSE(s.config.rollSFX.empty());
    EXPECT_FALSE(s.config.endSFXOneShot.empty());
    EXPECT_EQ(s.layout.slotCount, 9);
    EXPECT_EQ(s.layout.playerSlotIndex, 5);
    EXPECT_FLOAT_EQ(s.layout.spacing, 10.0f);
    EXPECT_EQ(s.animation.WaitingTimeInMilliSeconds(), 2500);
    EXPECT_FLOAT_EQ(s.animation.duration, 4.0f);
}

TEST(LeaderboardSettingsTest, PlayerRowOutsideTheColumnIsRefused) {
    // The slots count from 0, so a column of 5 has rows 0 to 4 and index 5 is the first one
    // outside it.
    const std::string text = R"({
        "config": {"allowAnimationSkip": true, "delaySkipBtn": 1, "rollSFX": "",
                   "endSFXOneShot": "", "vibrationThreshold": 0.1},
        "layout": {"slotCount": 5, "playerSlotIndex": 5, "spacing": 10},
        "animation": {"playerUpScaleDuration": 0.2, "playerUpScaleFactor": 1.1,
                      "playerDownScaleDuration": 0.4, "duration": 4, "waitingTime": 2.5}})";
    try {
        LeaderboardSettings::Parse(text, "leaderboard.json");
        // Reached only if Parse returns; an exception of another type skips the catch and fails
        // the test by itself.
        ADD_FAILURE() << "accepted";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("layout.playerSlotIndex"), std::string::npos)
            << error.what();
    }
}

}  // namespace
