#include <gtest/gtest.h>

#include <optional>

#include "services/advert_panel.h"
#include "services/brimble.h"
#include "support/engine_fixture.h"

namespace {

class BrimbleAdvertsTest : public EngineTest {
protected:
    void Configure(bool ads = true) {
        BrimbleSettings settings;
        settings.adsEnabled = ads;
        settings.rewardedSeconds = 1.0f;
        settings.interstitialSeconds = 0.5f;
        Brimble::Configure(settings);
    }
};

TEST_F(BrimbleAdvertsTest, ARewardedAdvertRewardsOnlyWhenWatchedToTheEnd) {
    Configure();
    std::optional<bool> watched;
    ASSERT_TRUE(Brimble::IsRewardedVideoAvailable());
    Brimble::ShowRewardedVideo([&](bool success) { watched = success; }, "ExtraLife");
    EXPECT_TRUE(Brimble::IsAdvertShowing());
    EXPECT_FALSE(Brimble::IsRewardedVideoAvailable());
    StepFrames(30);
    EXPECT_FALSE(watched);
    StepFrames(31);
    EXPECT_EQ(watched, true);
    EXPECT_FALSE(Brimble::IsAdvertShowing());

    watched.reset();
    Brimble::ShowRewardedVideo([&](bool success) { watched = success; }, "ExtraLife_2");
    StepFrames(1);
    GetScene().FindObjectOfType<AdvertPanel>()->Close();  // the close control
    EXPECT_EQ(watched, false);
    StepFrames(120);
    EXPECT_EQ(watched, false);
}

TEST_F(BrimbleAdvertsTest, WithAdvertsOffNothingIsOfferedOrShown) {
    Configure(false);
    EXPECT_FALSE(Brimble::IsRewardedVideoAvailable());
    std::optional<bool> watched;
    Brimble::ShowRewardedVideo([&](bool success) { watched = success; }, "ExtraLife");
    EXPECT_EQ(watched, false);
    Brimble::SetInterstitialAdsDisplayConditions(0, 0, 0, -1);
    Brimble::ShowInterstitial(nullptr, true, "GameOver");
    EXPECT_FALSE(Brimble::IsAdvertShowing());
}

TEST_F(BrimbleAdvertsTest, InterstitialsWaitForTheirConditions) {
    Configure();
    int closed = 0;
    auto show = [&] { Brimble::ShowInterstitial([&] { ++closed; }, false, "GameOver"); };
    show();  // no conditions set yet: not shown, but the caller still hears back
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Brimble::IsAdvertShowing());

    Brimble::SetInterstitialAdsDisplayConditions(1, 2, 0, -1);
    show();  // too early: less than a second since start
    EXPECT_FALSE(Brimble::IsAdvertShowing());
    StepFrames(61);
    show();
    EXPECT_TRUE(Brimble::IsAdvertShowing());
    StepFrames(31);
    EXPECT_EQ(closed, 3);
    show();  // within two seconds of the last one
    EXPECT_FALSE(Brimble::IsAdvertShowing());
}

}  // namespace
