/*
 * Sends pointer presses through the engine's input and checks whether they reach a control or cut
 * the rope that starts a round. The first fixture spreads a tap over two frames, while the second
 * squeezes press and release into one, so a panel can vanish before the cut test of that same
 * frame. Canvas positions become screen pixels either by a fixed scale or through the canvas
 * transform of a named element. A test loads the scene, waits until the ball may be released,
 * taps, and then gives the screens some frames to fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/achievement_keys.h"
#include "data/player_data.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/ball_manager.h"
#include "screens_fixture.h"
#include "services/brimble.h"
#include "ui/ui_utils.h"

namespace {

// Taps as a player makes them, on the default 1080 x 1920 screen: 2.4 pixels per canvas unit of
// the 450 x 800 layout, pixels counted from the bottom left.
class UIInputTest : public ScreensTest {
protected:
    // Turns canvas units into pixels for the default screen only: 225, 330 becomes 540, 792. A
    // test that changes the screen size needs another conversion.
    static engine::Vec2 Pixel(float canvasX, float canvasY) {
        return {canvasX * 2.4f, canvasY * 2.4f};
    }
    // Press and release each get a frame of their own, so the input system sees the pointer held
    // down before it sees it go up.
    void Tap(engine::Vec2 pixel) {
        engine_->GetInput().PressPointer(pixel);
        StepFrames(1);
        engine_->GetInput().ReleasePointer(pixel);
        StepFrames(1);
    }
    /// The middle of the playfield, clear of every control.
    void TapThePlayfield() {
        // A tap made before the anchor allows a release would start nothing, so this waits for up
        // to 600 frames. If that moment never comes the tap is sent anyway, and the caller's
        // expectations report the result.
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
    EXPECT_TRUE(Game().HasGameStarted());
    // The round starts at once, but the home screen is only switched off after its fade, hence the
    // extra frames before the screens are compared.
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
    EXPECT_FALSE(PlayerData::Instance().Storage().IsSoundEnabled);
    EXPECT_EQ(Refs().soundStateText->GetText(), "SOUNDS OFF");
    // The rows lie over the playfield, so the same tap could have counted as a cut as well.
    EXPECT_FALSE(Game().HasGameStarted()) << "a tap on a control is not a cut";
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
    // This helper waits for a releasable ball first, so an unstarted round shows that the tap was
    // blocked and not merely early.
    TapThePlayfield();
    EXPECT_FALSE(Game().HasGameStarted());

    UI().CALLBACK_BUTTON_CloseSkins();
    StepFrames(20);
    EXPECT_FALSE(Refs().skinUIObject->IsActiveSelf());
    EXPECT_TRUE(Refs().homeUIObject->IsActiveSelf());
    // The same tap in the same place now works, which ties the earlier refusal to the open skin
    // screen.
    TapThePlayfield();
    EXPECT_TRUE(Game().HasGameStarted());
}

TEST_F(UIInputTest, AnUnlockBannerLetsTapsThroughToTheRound) {
    features.EnableAchievements = true;
    Load();
    Game().GameStart();
    // Unlocking during a round brings up the banner, and the 20 frames let it grow before the
    // point under it is tested.
    Game().UnlockSkinWithAchievement(BallManager::Instance()->GetBallWithId("7"));
    StepFrames(20);
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject(engine::Vec3(Pixel(225.0f, 590.0f))))
        << "over the banner";
}

// A click as a real window often delivers it: press and release within one frame, so the
// control acts (and its panel goes) before the frame's rope-cut test runs.
class TapThroughTest : public UIInputTest {
protected:
    // Both events are queued before the single frame runs, unlike Tap, where the release arrives
    // one frame later.
    void Click(engine::Vec2 pixel) {
        engine_->GetInput().PressPointer(pixel);
        engine_->GetInput().ReleasePointer(pixel);
        StepFrames(1);
    }
    /// The centre, in screen pixels, of the active element named `name` under `root`.
    engine::Vec2 PixelOf(engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* object : Named(name)) {
            for (engine::Transform* t = &object->GetTransform(); t; t = t->GetParent()) {
                if (&t->GetGameObject() != &root) continue;
                auto* rect = object->GetComponent<engine::RectTransform>();
                engine::Vec2 corners[4];
                rect->GetCanvasCorners(corners);
                engine::Vec2 middle = (corners[0] + corners[2]) * 0.5f;
                return rect->GetRootCanvas()->GetCanvasToScreen(engine_->GetScreen()).Apply(middle);
            }
        }
        ADD_FAILURE() << "no " << name << " under " << root.GetName();
        return {};
    }
    engine::GameObject& Root(const std::string& name) {
        std::vector<engine::GameObject*> found = Named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return *found.front();
    }
    enum class Panel { Privacy, CohortMenu, Skins, UnlockPopUp, Advert };
    /// Opens the panel from the home screen; returns the pixel of the control that closes it.
    engine::Vec2 Open(Panel panel) {
        switch (panel) {
            case Panel::Privacy:
                Tap(kSettingsButton);
                Tap(PixelOf(*Refs().settingsObject, "Privacy"));
                return PixelOf(Root("ConsentPanel"), "Done");
            case Panel::CohortMenu:
                UI().TEST_CALLBACK_BUTTON_ChangeABTest();
                StepFrames(1);
                return PixelOf(Root("CohortMenu"), "Close");
            case Panel::Skins:
                Tap(kSkinsButton);
                StepFrames(20);
                return PixelOf(*Refs().skinUIObject, "Close");
            case Panel::UnlockPopUp:
                UI().ShowUnlockSkinPopUp(*BallManager::Instance()->GetBallWithId("7"));
                StepFrames(20);
                return PixelOf(Refs().skinUnlockPopup->GetGameObject(), "Close");
            case Panel::Advert:
                Brimble::ShowInterstitial(nullptr, true, "Test");
                StepFrames(1);
                return PixelOf(Root("AdvertPanel"), "X");
        }
        return {};
    }
    void WaitUntilTheRopeCanBeCut() {
        for (int i = 0; i < 600; ++i) {
            BallAnchor* anchor = Game().CurrentBall()->anchor.Get();
            if (anchor && anchor->canBeReleased) return;
            StepFrames(1);
        }
    }
};

TEST_F(TapThroughTest, AClickThatClosesAPanelNeverCutsTheRope) {
    for (Panel panel :
         {Panel::Privacy, Panel::CohortMenu, Panel::Skins, Panel::UnlockPopUp, Panel::Advert}) {
        SCOPED_TRACE(static_cast<int>(panel));
        SetUp();
        features.EnableAchievements = true;
        Load();
        WaitUntilTheRopeCanBeCut();
        engine::Vec2 control = Open(panel);
        // Opening a panel uses up frames, so the rope's state is checked again. The click must
        // fall at a moment when a cut is possible, or the test would pass without proving
        // anything.
        WaitUntilTheRopeCanBeCut();
        Click(control);
        StepFrames(30);
        EXPECT_FALSE(Game().HasGameStarted());
        // The counter would show a cut even if the round state did not, so the round, the
        // achievement and the anchor are checked separately.
        EXPECT_EQ(PlayerData::Instance().Storage().GetAchievement(AchievementKeys::CutRope, 0), 0);
        EXPECT_TRUE(Game().CurrentBall()->anchor) << "the ball still hangs";
    }
}

}  // namespace
