/*
 * Shows rewarded and interstitial adverts with short running times and checks when they appear,
 * how they end and what the caller is told. A request is answered through its callback whether the
 * advert runs to its end, is closed early or is refused, so the game never waits for an answer
 * that does not come. Settings are applied first, then an advert is requested and frames are
 * stepped until it ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/advert_panel.h"
#include "services/brimble.h"
#include "support/engine_fixture.h"

namespace {

class BrimbleAdvertsTest : public EngineTest {
protected:
    // At 60 frames a second a rewarded advert lasts 60 frames and an interstitial 30, so the tests
    // below step 61 and 31 to pass the end.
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
    // An optional tells three outcomes apart: not answered yet, answered with false and answered
    // with true.
    std::optional<bool> watched;
    ASSERT_TRUE(Brimble::IsRewardedVideoAvailable());
    Brimble::ShowRewardedVideo([&](bool success) { watched = success; }, "ExtraLife");
    EXPECT_TRUE(Brimble::IsAdvertShowing());
    EXPECT_FALSE(Brimble::IsRewardedVideoAvailable());
    StepFrames(30);
    // This asks whether the optional is empty, not whether it holds false: halfway through, the
    // callback must not have run.
    EXPECT_FALSE(watched);
    StepFrames(31);
    EXPECT_EQ(watched, true);
    EXPECT_FALSE(Brimble::IsAdvertShowing());

    watched.reset();
    Brimble::ShowRewardedVideo([&](bool success) { watched = success; }, "ExtraLife_2");
    StepFrames(1);
    GetScene().FindObjectOfType<AdvertPanel>()->Close();  // the close control
    EXPECT_EQ(watched, false);
    // Two seconds is twice the advert's length, so a timer left running after the close would have
    // reported a reward by now.
    StepFrames(120);
    EXPECT_EQ(watched, false);
}

TEST_F(BrimbleAdvertsTest, WithAdvertsOffNothingIsOfferedOrShown) {
    Configure(false);
    EXPECT_FALSE(Brimble::IsRewardedVideoAvailable());
    std::optional<bool> watched;
    Brimble::ShowRewardedVideo([&](bool success) { watched = success; }, "ExtraLife");
    EXPECT_EQ(watched, false);
    // The time conditions are all zero, which leaves the adverts switch as the reason that nothing
    // is shown.
    Brimble::SetInterstitialAdsDisplayConditions(0, 0, 0, -1);
    Brimble::ShowInterstitial(nullptr, true, "GameOver");
    EXPECT_FALSE(Brimble::IsAdvertShowing());
}

TEST_F(BrimbleAdvertsTest, InterstitialsWaitForTheirConditions) {
    Configure();
    int closed = 0;
    // The counter goes up for each request, shown or not: one refusal before conditions exist, one
    // for being too early, and one advert that closes, which gives the 3 checked below.
    auto show = [&] { Brimble::ShowInterstitial([&] { ++closed; }, false, "GameOver"); };
    show();  // no conditions set yet: not shown, but the caller still hears back
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Brimble::IsAdvertShowing());

    // The first value is the seconds needed since the start and the second the seconds between two
    // adverts.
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

TEST_F(BrimbleAdvertsTest, TheCloseControlIsOnScreenAndClosesTheAdvertInEveryScreenShape) {
    struct Shape {
        const char* name;
        int width;
        int height;
    };
    Configure();
    // The shapes are narrower than, equal to and wider than the 9:16 layout. Each pass must close
    // its advert, or the next request would meet one still showing.
    for (const Shape& shape :
         {Shape{"9:21", 900, 2100}, Shape{"9:16", 1080, 1920}, Shape{"3:4", 1536, 2048}}) {
        SCOPED_TRACE(shape.name);
        engine::Screen& screen = GetEngine().GetScreen();
        screen.width = shape.width;
        screen.height = shape.height;
        std::optional<bool> watched;
        Brimble::ShowRewardedVideo([&](bool success) { watched = success; }, "ExtraLife");
        // The panel is measured after a frame has run with the new screen size.
        StepFrames(1);
        auto* panel = GetScene().FindObjectOfType<AdvertPanel>();
        ASSERT_NE(panel, nullptr);
        engine::GameObject* close = nullptr;
        for (engine::Transform* child : panel->GetTransform().GetChildren()) {
            if (child->GetGameObject().GetName() == "X") close = &child->GetGameObject();
        }
        ASSERT_NE(close, nullptr);
        auto* rect = close->GetComponent<engine::RectTransform>();
        engine::Vec2 corners[4];
        rect->GetCanvasCorners(corners);
        engine::Affine2 toScreen = rect->GetRootCanvas()->GetCanvasToScreen(screen);
        // Checking the four corners and not just the centre catches a control that is partly cut
        // off at a screen edge.
        for (const engine::Vec2& corner : corners) {
            engine::Vec2 pixel = toScreen.Apply(corner);
            EXPECT_GE(pixel.x, 0.0f);
            EXPECT_LE(pixel.x, static_cast<float>(shape.width));
            EXPECT_GE(pixel.y, 0.0f);
            EXPECT_LE(pixel.y, static_cast<float>(shape.height));
        }
        engine::Vec2 middle = toScreen.Apply((corners[0] + corners[2]) * 0.5f);
        GetEngine().GetInput().PressPointer(middle);
        // Press and release fall in the same frame, as in a quick click, and two frames are then
        // allowed for the control to act and the panel to go.
        GetEngine().GetInput().ReleasePointer(middle);
        StepFrames(2);
        EXPECT_EQ(watched, false) << "closed before its end";
        EXPECT_FALSE(Brimble::IsAdvertShowing());
    }
}

}  // namespace
