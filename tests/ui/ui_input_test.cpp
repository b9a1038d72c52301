/*
 * Drives the loaded screens with pointer presses at fixed places and checks which screens are
 * active, which switches flip and whether the round starts. Load() comes first in each test, then
 * taps go through the engine's input just as a finger's would. A tap that lands on a control or an
 * open screen must not also start the round, while one on the bare playfield must. Screen changes
 * that take time are given 20 frames before they are checked.
 */
#include <gtest/gtest.h>

#include "data/player_data.h"
#include "engine/ui/text.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/ball_manager.h"
#include "screens_fixture.h"
#include "ui/ui_utils.h"

namespace {

// Taps as a player makes them, on the default 1080 x 1920 screen: 2.4 pixels per canvas unit of
// the 450 x 800 layout, pixels counted from the bottom left.
class UIInputTest : public ScreensTest {
protected:
    // Both axes use the same factor because 1080 / 450 and 1920 / 800 are both 2.4. For example
    // (225, 330) becomes pixel (540, 792).
    static engine::Vec2 Pixel(float canvasX, float canvasY) {
        return {canvasX * 2.4f, canvasY * 2.4f};
    }
    void Tap(engine::Vec2 pixel) {
        engine_->GetInput().PressPointer(pixel);
        // The press and the release each get a frame of their own, so that the engine sees the
        // pointer down before it sees it up.
        StepFrames(1);
        engine_->GetInput().ReleasePointer(pixel);
        StepFrames(1);
    }
    /// The middle of the playfield, clear of every control.
    void TapThePlayfield() {
        // A tap has an effect only once the ball hangs on an anchor that can release it, so this
        // waits for that state. The limit of 600 frames keeps a ball that never gets there from
        // hanging the test; the tap is then made anyway and the caller's expectation decides.
        for (int i = 0; i < 600; ++i) {
            BallAnchor* anchor = Game().CurrentBall()->anchor.Get();
            if (anchor && anchor->canBeReleased) break;
            StepFrames(1);
        }
        Tap(Pixel(225.0f, 330.0f));
    }

    const engine::Vec2 kSettingsButton = Pixel(398.0f, 748.0f);
    const engine::Vec2 kSkinsButton = Pixel(52.0f, 748.0f);
    const engine::Vec2 kSoundRow = Pixel(322.0f, 668.0f);
};

TEST_F(UIInputTest, ATapOnThePlayfieldOfTheHomeScreenStartsTheRound) {
    Load();
    ASSERT_TRUE(Refs().homeUIObject->IsActiveSelf());
    TapThePlayfield();
    // The round starts with the tap itself; the swap from the home to the game screen is checked
    // later, after 20 frames.
    EXPECT_TRUE(Game().HasGameStarted());
    StepFrames(20);
    EXPECT_FALSE(Refs().homeUIObject->IsActiveSelf());
    EXPECT_TRUE(Refs().gameUIObject->IsActiveSelf());
}

TEST_F(UIInputTest, TheSettingsButtonOpensThePanelWhoseRowsFlipTheSwitches) {
    Load();
    Tap(kSettingsButton);
    ASSERT_TRUE(Refs().settingsObject->IsActiveSelf());
    EXPECT_EQ(Refs().soundStateText->GetText(), "SOUNDS ON");
    Tap(kSoundRow);
    // The stored setting and the label are checked separately, since either could change without
    // the other.
    EXPECT_FALSE(PlayerData::Instance().Storage().IsSoundEnabled);
    EXPECT_EQ(Refs().soundStateText->GetText(), "SOUNDS OFF");
    EXPECT_FALSE(Game().HasGameStarted()) << "a tap on a control is not a cut";
    // The same button closes the panel it opened.
    Tap(kSettingsButton);
    EXPECT_FALSE(Refs().settingsObject->IsActiveSelf());
}

TEST_F(UIInputTest, TheSkinScreenKeepsTapsOffThePlayfieldUntilItIsClosed) {
    features.EnableAchievements = true;
    Load();
    Tap(kSkinsButton);
    ASSERT_TRUE(Refs().skinUIObject->IsActiveSelf());
    EXPECT_FALSE(Refs().homeUIObject->IsActiveSelf());
    StepFrames(20);
    TapThePlayfield();
    // The identical tap starts the round further down once the screen is closed, so it is the open
    // skin screen that holds it back here.
    EXPECT_FALSE(Game().HasGameStarted());

    // Closing goes through the button's handler directly; what matters here is the state after it,
    // not where the button sits.
    UI().CALLBACK_BUTTON_CloseSkins();
    StepFrames(20);
    EXPECT_FALSE(Refs().skinUIObject->IsActiveSelf());
    EXPECT_TRUE(Refs().homeUIObject->IsActiveSelf());
    TapThePlayfield();
    EXPECT_TRUE(Game().HasGameStarted());
}

TEST_F(UIInputTest, AnUnlockBannerLetsTapsThroughToTheRound) {
    features.EnableAchievements = true;
    Load();
    Game().GameStart();
    Game().UnlockSkinWithAchievement(BallManager::Instance()->GetBallWithId("7"));
    StepFrames(20);
    // The point is pixel (540, 1416). If the banner counted as UI there, a tap on it would be kept
    // from the round while it is showing.
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject(engine::Vec3(Pixel(225.0f, 590.0f))))
        << "over the banner";
}

}  // namespace
