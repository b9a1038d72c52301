/*
 * Takes a round to its end screen and checks what is offered there: a timed revive panel in one
 * advert placement, a revive button on the game-over screen in the other. A test sets features and
 * preferences, loads the scene, sets a score and ends the round through Game(), so no ball has to
 * fall. After that, time moves by StepFrames and presses are direct calls to the button callbacks
 * of UI(). Frame counts assume 60 steps a second unless a test passes its own frame length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/ball_parameters.h"
#include "screens_fixture.h"
#include "services/advert_panel.h"
#include "services/brimble.h"
#include "ui/text_thick.h"

namespace {

// The revive offer of the alternate advert placement, reached the way a round reaches it: a
// scoring round whose ball is lost.
class ExtraLifeTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        features.EnableAlternateRVPlacement = true;
    }

    // Loads the scene itself, so features have to be set before the call. On this first loss
    // GameOver() opens the offer instead of the game-over screen.
    void LoseTheBall() {
        Load();
        Game().score = 12;
        Game().GameOver();
    }

    bool Offered() { return Refs().extraLifeObject->IsActiveSelf(); }
    bool DeclineShown() { return Refs().extraLifeDeclineObject->IsActiveSelf(); }
    // Share of the ten seconds already spent: 0 at the opening, 0.2 after two seconds, 1 when the
    // offer runs out.
    float Ring() { return Refs().extraLifeTimerImage->GetFillAmount(); }
    bool GameOverShown() { return Refs().gameOverUIObject->IsActiveSelf(); }
};

TEST_F(ExtraLifeTest, TheFirstLossOffersTheReviveInTheSkinsColours) {
    LoseTheBall();
    EXPECT_TRUE(Offered());
    // The revive counts as used from the moment it is offered, before an advert has been watched.
    EXPECT_TRUE(Game().HasUsedExtraLife);
    EXPECT_FALSE(DeclineShown());
    EXPECT_FLOAT_EQ(Ring(), 0.0f);
    const BallParameters& skin = *Game().CurrentBall()->CurrentParameters();
    EXPECT_EQ(Refs().extraLifeTimerBackgroundImage->GetColor(), skin.ropeColor);
    EXPECT_EQ(Refs().extraLifeBallImage->GetSprite(), skin.uiImage);
    EXPECT_FALSE(GameOverShown());
}

TEST_F(ExtraLifeTest, AtSixtyFramesASecondTheDeclineWaitsPastTwoSecondsAndTheRoundEndsAtTen) {
    LoseTheBall();
    StepFrames(120);  // 2 s, give or take the rounding of the frame time
    EXPECT_FALSE(DeclineShown());
    StepFrames(1);
    EXPECT_TRUE(DeclineShown());
    // 120 + 1 + 478 = 599 frames, one short of ten seconds, so the offer must still stand.
    StepFrames(478);
    EXPECT_TRUE(Offered());
    EXPECT_FALSE(GameOverShown());
    StepFrames(1);  // frame 600: 10 s
    EXPECT_FLOAT_EQ(Ring(), 1.0f);
    EXPECT_TRUE(GameOverShown());
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(Game().IsClosed());
}

TEST_F(ExtraLifeTest, TheDeclineIsHeldBackWhileTheElapsedTimeIsTwoSecondsExactly) {
    LoseTheBall();
    const double frame = 1.0 / 64.0;  // exact in binary: 128 frames are 2 s on the dot
    StepFrames(128, frame);
    EXPECT_FALSE(DeclineShown());
    // Two of ten seconds. The decline needs strictly more than two, hence one further frame before
    // it shows.
    EXPECT_FLOAT_EQ(Ring(), 0.2f);
    StepFrames(1, frame);
    EXPECT_TRUE(DeclineShown());
    // 129 + 510 = 639 frames, or 9.984 s. Unlike the decline, the end of the round comes when its
    // limit is reached exactly.
    StepFrames(510, frame);
    EXPECT_FALSE(GameOverShown());
    StepFrames(1, frame);  // 640 frames: 10 s on the dot
    EXPECT_TRUE(GameOverShown());
}

TEST_F(ExtraLifeTest, WithoutTheLockTheDeclineShowsOnTheFirstFrameAfterTheOpening) {
    features.EnableAltRVNoLock = true;
    LoseTheBall();
    EXPECT_FALSE(DeclineShown()) << "not in the opening step itself";
    StepFrames(1);
    EXPECT_TRUE(DeclineShown());
}

TEST_F(ExtraLifeTest, DecliningEndsTheRoundWithoutANewOffer) {
    LoseTheBall();
    StepFrames(150);
    // Switched on by hand, so that the check below proves declining turns it off and not just that
    // it was never on.
    Refs().altExtraLifeButton->SetActive(true);
    UI().CALLBACK_BUTTON_DeclineExtraLife();
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(GameOverShown());
    EXPECT_FALSE(Refs().altExtraLifeButton->IsActiveSelf()) << "never a revive on this screen";
    // 150 + 700 frames are over 14 s, well past the point where a countdown still running would
    // have ended the round.
    StepFrames(700);
    EXPECT_TRUE(GameOverShown()) << "the stopped countdown ends nothing more";
}

TEST_F(ExtraLifeTest, TheRingStaysFrozenWhileTheAdvertRunsThenTheReviveResumesTheRound) {
    LoseTheBall();
    // Six of ten seconds are spent, which puts the ring at 0.6.
    StepFrames(360);
    EXPECT_NEAR(Ring(), 0.6f, 1e-4f);
    UI().CALLBACK_BUTTON_PlayExtraLifeRV();
    EXPECT_TRUE(Brimble::IsAdvertShowing());
    UI().CALLBACK_BUTTON_PlayExtraLifeRV();
    EXPECT_TRUE(Offered()) << "a second press under the advert is ignored";
    // 2.5 s into the three-second advert. Had the countdown gone on, the ring would stand at 0.85.
    StepFrames(150);
    EXPECT_NEAR(Ring(), 0.6f, 1e-4f);
    EXPECT_TRUE(Offered()) << "the panel stays up under the advert";
    EXPECT_TRUE(Brimble::IsAdvertShowing());

    StepFrames(60);  // the advert's three seconds are over: watched
    EXPECT_FALSE(Brimble::IsAdvertShowing());
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(GameOverShown());
    EXPECT_TRUE(Refs().gameUIObject->IsActiveSelf());
    EXPECT_FALSE(Game().IsClosed());
    EXPECT_TRUE(Game().CurrentBall()->anchor) << "hanging on the last anchor again";
}

TEST_F(ExtraLifeTest, AnAdvertClosedEarlyEndsTheRound) {
    LoseTheBall();
    UI().CALLBACK_BUTTON_PlayExtraLifeRV();
    StepFrames(30);
    auto* advert = Scene().FindObjectOfType<AdvertPanel>();
    ASSERT_NE(advert, nullptr);
    // Closed after half a second of the three. The checks follow without a step in between, so the
    // round must end within this call.
    advert->Close();
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(GameOverShown());
    EXPECT_TRUE(Game().IsClosed());
}

// The default placement: the revive is a button of the game-over screen.
class GameOverReviveTest : public ScreensTest {};

TEST_F(GameOverReviveTest, TheGameOverScreenOffersTheReviveOnceAndShowsTheBestScore) {
    // Stored before Load() and higher than the 12 scored below, so the losing round must leave the
    // best score at 57.
    Prefs().SetInt("Best", 57);
    Load();
    Game().score = 12;
    Game().GameOver();
    EXPECT_TRUE(Refs().gameOverUIObject->IsActiveSelf());
    EXPECT_FALSE(Refs().gameUIObject->IsActiveSelf());
    EXPECT_EQ(Refs().gameOverScoreText->GetText(), "12");
    EXPECT_EQ(Refs().bestScoreText->GetText(), "记录 57");
    const BallParameters& skin = *Game().CurrentBall()->CurrentParameters();
    EXPECT_EQ(Refs().retryImage->GetColor(), skin.bounceTextColor);
    EXPECT_EQ(Refs().retryShadowImage->GetColor(), skin.bounceTextShadowColor);
    ASSERT_TRUE(Refs().altExtraLifeButton->IsActiveSelf());

    UI().CALLBACK_BUTTON_PlayExtraLifeRVGameOver();
    // 190 frames are about 3.17 s, enough for the advert's three seconds to run out and count as
    // watched.
    StepFrames(190);
    EXPECT_TRUE(Game().HasUsedExtraLife);
    EXPECT_FALSE(Refs().gameOverUIObject->IsActiveSelf()) << "revived";
    EXPECT_TRUE(Refs().gameUIObject->IsActiveSelf());

    // The revived round is lost again; HasUsedExtraLife is still set, so this time the button must
    // stay away.
    Game().score = 20;
    Game().GameOver();
    EXPECT_TRUE(Refs().gameOverUIObject->IsActiveSelf());
    EXPECT_FALSE(Refs().altExtraLifeButton->IsActiveSelf()) << "the one revive is used";
}

TEST_F(GameOverReviveTest, TheLevelSuccessScreenNamesTheLevelJustCompleted) {
    features.EnableLevelMode = true;
    Prefs().SetInt("LevelLD", 4);
    Load();
    Game().score = 42;
    Game().LevelSuccess();
    StepFrames(90);  // the round closes 1.35 s later
    EXPECT_TRUE(Refs().levelSuccessUIObject->IsActiveSelf());
    EXPECT_EQ(Refs().levelGameOverText->GetText(), "关卡 4 \n完成!");
    EXPECT_FALSE(Refs().gameOverUIObject->IsActiveSelf());
    EXPECT_FALSE(Refs().levelBasedUIObject->IsActiveSelf());
    const BallParameters& skin = *Game().CurrentBall()->CurrentParameters();
    EXPECT_EQ(Refs().nextImage->GetColor(), skin.bounceTextColor);
}

}  // namespace

namespace {

/// The name of the game-over button under a point of the 450 x 800 layout, or "".
std::string ButtonAt(engine::Vec2 canvasPoint) {
    engine::Engine& engine = engine::Engine::Get();
    // The layout is scaled to 1080 x 1920 pixels, so (225, 410) becomes (540, 984).
    engine::Vec2 pixel{canvasPoint.x * 2.4f, canvasPoint.y * 2.4f};
    for (const engine::RaycastResult& hit :
         engine::RaycastUI(engine.GetScene(), engine.GetScreen(), pixel)) {
        // A hit may be a child of the button, so the search climbs its parents until a button name
        // turns up. Hits with no such ancestor are passed over, and the first match wins.
        for (engine::Transform* t = &hit.gameObject->GetTransform(); t; t = t->GetParent()) {
            const std::string& name = t->GetGameObject().GetName();
            if (name == "AltExtraLife" || name == "Retry" || name == "Home") return name;
        }
    }
    return "";
}

}  // namespace

TEST_F(GameOverReviveTest, WithoutTheReviveTheButtonsBelowCloseUpIntoItsSlot) {
    // Layout y grows upwards: the revive slot at 410 lies above the retry slot at 300.
    const engine::Vec2 reviveSlot{225.0f, 410.0f};
    Load();
    Game().score = 12;
    Game().GameOver();
    // A frame runs between the change of screen and the lookup, so the hits reflect the updated
    // layout.
    StepFrames(1);
    ASSERT_TRUE(Refs().altExtraLifeButton->IsActiveSelf());
    EXPECT_EQ(ButtonAt(reviveSlot), "AltExtraLife");
    const engine::Vec2 retrySlot{225.0f, 300.0f};
    EXPECT_EQ(ButtonAt(retrySlot), "Retry");

    UI().CALLBACK_BUTTON_PlayExtraLifeRVGameOver();
    StepFrames(190);
    Game().score = 20;
    Game().GameOver();
    StepFrames(1);
    ASSERT_FALSE(Refs().altExtraLifeButton->IsActiveSelf());
    EXPECT_EQ(ButtonAt(reviveSlot), "Retry") << "no empty slot under the best score";
    // Each button has moved up one slot: the retry from 300 to 410, the home button into the place
    // it left.
    EXPECT_EQ(ButtonAt(retrySlot), "Home");
}
