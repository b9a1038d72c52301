/*
 * Plays rounds with simulated taps and checks that the home, game, game-over and level-success
 * screens follow. Cut steps the scene until the swinging ball is where the test wants it and then
 * taps; WaitFor steps until a screen appears or its frames run out. Where the way a round ends
 * does not matter, the tests set the score and end it through Game() instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "screens_fixture.h"
#include "ui/text_thick.h"

namespace {

// Whole rounds played with taps, the screens following them.
class RoundScreensTest : public ScreensTest {
protected:
    Ball& TheBall() { return *Game().CurrentBall(); }
    // Press and release fall in separate frames, so a tap costs two steps.
    void Tap() {
        engine::Vec2 point(540.0f, 800.0f);
        engine_->GetInput().PressPointer(point);
        StepFrames(1);
        engine_->GetInput().ReleasePointer(point);
        StepFrames(1);
    }
    /// Cuts the rope once it may be cut, with the ball near the middle (a straight drop) or at
    /// the far end of its swing.
    void Cut(bool straight) {
        // Tracks the largest offset seen so far. With a widest of 2.00 a far cut waits for an
        // offset below 1.99, when the ball has started back; the 0.01 margin ignores tiny wobbles.
        // At the start it is 0, so the first reading can never trigger.
        float widest = 0.0f;
        // At most ten seconds. If no good moment comes, the tap is made anyway.
        for (int i = 0; i < 600; ++i) {
            BallAnchor* anchor = TheBall().anchor.Get();
            if (anchor && anchor->canBeReleased) {
                float offset = std::abs(TheBall().GetTransform().GetPosition().x -
                                        anchor->GetTransform().GetPosition().x);
                if (straight && offset < 0.15f) break;
                if (!straight && offset < widest - 0.01f) break;  // just past the far end
                widest = std::max(widest, offset);
            }
            StepFrames(1);
        }
        Tap();
    }
    // Looks before each step and once after the last, so a screen that is already up costs no
    // frame and one that appears in the final step still counts.
    bool WaitFor(const engine::Handle<engine::GameObject>& screen, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (screen->IsActiveSelf()) return true;
            StepFrames(1);
        }
        return screen->IsActiveSelf();
    }
};

TEST_F(RoundScreensTest, APerfectPassScoresOnScreenAndALostBallEndsOnTheGameOverScreen) {
    Load();
    ASSERT_TRUE(Refs().homeUIObject->IsActiveSelf());
    Cut(true);
    StepFrames(90);
    ASSERT_EQ(Game().Score(), 2);
    EXPECT_EQ(Refs().scoreText->GetText(), "2");
    EXPECT_TRUE(Refs().gameUIObject->IsActiveSelf());
    EXPECT_FALSE(Refs().homeUIObject->IsActiveSelf());
    // Two points towards a goal of 20 fill a tenth of the ring.
    EXPECT_FLOAT_EQ(Refs().nextSkinImage->GetFillAmount(), 2.0f / 20.0f);

    // Cut at the far end of the swing until the ball is lost.
    for (int attempt = 0; attempt < 6 && !Refs().gameOverUIObject->IsActiveSelf(); ++attempt) {
        // A ball in flight gets 200 frames to catch an anchor before the next cut. A far cut may
        // still score, so several attempts are allowed, with a limit that keeps the test from
        // running for ever.
        if (!TheBall().anchor) StepFrames(200);
        Cut(false);
        WaitFor(Refs().gameOverUIObject, 400);
    }
    ASSERT_TRUE(Refs().gameOverUIObject->IsActiveSelf());
    // Compared with the live score, since the number of passes before the loss is not fixed.
    EXPECT_EQ(Refs().gameOverScoreText->GetText(), std::to_string(Game().Score()));
    EXPECT_EQ(Refs().bestScoreText->GetText(), "记录 " + std::to_string(Game().BestScore()));
    EXPECT_TRUE(Refs().altExtraLifeButton->IsActiveSelf()) << "the revive of the default placement";
    EXPECT_FALSE(Refs().gameUIObject->IsActiveSelf());
}

TEST_F(RoundScreensTest, TheRestartButtonStartsTheNextRoundWithoutTheHomeScreen) {
    Load();
    Game().score = 3;
    Game().GameOver();
    ASSERT_TRUE(Refs().gameOverUIObject->IsActiveSelf());
    UI().CALLBACK_BUTTON_RestartGame();
    StepFrames(2);
    EXPECT_FALSE(Refs().homeUIObject->IsActiveSelf());
    EXPECT_FALSE(Refs().gameOverUIObject->IsActiveSelf());
    // The 3 points of the lost round have become the best score shown in the next one.
    EXPECT_EQ(Refs().bestScoreCenterText->GetText(), "3");
    Cut(true);
    EXPECT_TRUE(Game().HasGameStarted());
}

// One way for a round to end. With both flags false it ends on the plain game-over screen.
struct EndScreenCase {
    const char* name;
    bool alternatePlacement;
    bool levelMode;
};

// A bounce and a perfect just before the round ends must not rise over the end screen.
TEST_F(RoundScreensTest, FloatingTextsAreClearedWhenAnEndScreenShows) {
    const EndScreenCase cases[] = {
        {"game over", false, false},
        {"revive offer", true, false},
        {"level success", false, true},
    };
    for (const EndScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        features.EnableAlternateRVPlacement = c.alternatePlacement;
        features.EnableLevelMode = c.levelMode;
        Load();
        Game().GameStart();
        Game().score = 6;
        // Counts the texts raised below by their content. Objects already marked for destruction
        // count as cleared, though they can still be found.
        auto floating = [this] {
            int shown = 0;
            for (engine::Text* text : Scene().FindObjectsOfType<engine::Text>()) {
                const std::string& t = text->GetText();
                if (!text->GetGameObject().IsPendingDestroy() &&
                    (t == "BOUNCE!" || t.starts_with("x2\n"))) {
                    ++shown;
                }
            }
            return shown;
        };
        if (c.levelMode) {
            Game().LevelSuccess();
            // 70 frames are 1.17 s and the five below make 1.25 s, so the texts are up shortly
            // before the screen arrives at 1.35 s.
            StepFrames(70);  // the screen follows 1.35 s later
        }
        engine::Vec3 at = TheBall().GetTransform().GetPosition();
        UI().ShowBounce(at, engine::Color::White(), engine::Color::Black());
        UI().ShowPerfect(at, 2, engine::Color::White(), engine::Color::Black());
        StepFrames(5);
        // Both texts must exist first, or the zero below would prove nothing.
        ASSERT_EQ(floating(), 2);
        if (c.levelMode) {
            ASSERT_TRUE(WaitFor(Refs().levelSuccessUIObject, 30));
        } else {
            Game().GameOver();
        }
        StepFrames(1);
        EXPECT_EQ(floating(), 0);
    }
}

}  // namespace
