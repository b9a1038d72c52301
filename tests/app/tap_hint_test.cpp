#include "app/tap_hint.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "screens/screens_fixture.h"

namespace {

// The round and its screens with the hint, played with taps in the middle of the playfield.
class TapHintTest : public ScreensTest {
protected:
    void LoadWithHint() {
        engine::Scene& scene = Scene();
        scene.SetBuilder([this](engine::Scene& s) {
            App* app = s.CreateObject("App")->AddComponent<App>();
            app->Features = &features;
            BuildRound(s, *data_);
            BuildUI(s);
            BuildTapHint(s);
        });
        scene.Load();
        StepFrames(1);
    }
    TapHint& Hint() { return *Scene().FindObjectOfType<TapHint>(); }
    void Tap() {
        engine::Vec2 point(540.0f, 800.0f);
        engine_->GetInput().PressPointer(point);
        StepFrames(1);
        engine_->GetInput().ReleasePointer(point);
        StepFrames(1);
    }
    /// Steps until the ball hangs on an anchor that lets it go; false if it never does.
    bool WaitForACatch() {
        for (int i = 0; i < 600; ++i) {
            BallAnchor* anchor = Game().CurrentBall()->anchor.Get();
            if (anchor && anchor->canBeReleased) return true;
            StepFrames(1);
        }
        return false;
    }
    /// Frames, out of `frames`, in which the ring shows.
    int FramesShown(int frames) {
        int shown = 0;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            shown += Hint().IsShowing();
        }
        return shown;
    }
    /// Steps until the ring appears; false if it does not within `frames`.
    bool WaitForTheRing(int frames) {
        for (int i = 0; i < frames && !Hint().IsShowing(); ++i)
            StepFrames(1);
        return Hint().IsShowing();
    }
};

TEST_F(TapHintTest, ANewPlayerIsShownWhenToCutUntilASecondHoopIsPassedInARound) {
    LoadWithHint();
    ASSERT_TRUE(WaitForACatch());
    EXPECT_EQ(FramesShown(240), 0) << "not over the home screen";
    EXPECT_EQ(Prefs().GetInt(TapHint::kKey, -1), 0);

    Tap();  // the first drop, through the first hoop
    ASSERT_TRUE(WaitForACatch());
    ASSERT_EQ(Game().Score() > 0, true);
    // Only at moments of the swing: shown in some frames, not in all.
    int shown = FramesShown(300);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 300);

    // A cut on the hint passes the second hoop, which teaches it for good.
    ASSERT_TRUE(WaitForTheRing(600));
    int before = Game().Score();
    Tap();
    for (int i = 0; i < 300 && Game().Score() == before; ++i)
        StepFrames(1);
    ASSERT_GT(Game().Score(), before) << "the hinted moment passes the hoop";
    EXPECT_EQ(Prefs().GetInt(TapHint::kKey), 1);
    ASSERT_TRUE(WaitForACatch());
    EXPECT_EQ(FramesShown(300), 0);

    UI().CALLBACK_BUTTON_RestartGame();
    StepFrames(2);
    ASSERT_TRUE(WaitForACatch());
    Tap();
    ASSERT_TRUE(WaitForACatch());
    EXPECT_EQ(FramesShown(300), 0) << "never again, in any round";
}

TEST_F(TapHintTest, ARoundWithOnlyTheFirstHoopKeepsTheHintForTheNextRound) {
    LoadWithHint();
    ASSERT_TRUE(WaitForACatch());
    Tap();
    ASSERT_TRUE(WaitForACatch());
    Game().GameOver();
    UI().CALLBACK_BUTTON_RestartGame();
    StepFrames(2);
    ASSERT_TRUE(WaitForACatch());
    Tap();
    ASSERT_TRUE(WaitForACatch());
    EXPECT_EQ(Prefs().GetInt(TapHint::kKey), 0);
    EXPECT_GT(FramesShown(300), 0);
}

TEST_F(TapHintTest, AnInstallThatScoredBeforeTheHintExistedIsNotShownIt) {
    Prefs().SetInt("Best", 14);
    LoadWithHint();
    ASSERT_TRUE(WaitForACatch());
    Tap();
    ASSERT_TRUE(WaitForACatch());
    EXPECT_EQ(Prefs().GetInt(TapHint::kKey), 1);
    EXPECT_EQ(FramesShown(300), 0);
}

}  // namespace
