/*
 * Checks the leaderboard as the game's end screens use it: the round's points are added to a
 * cumulated score, the sum is stored, and the board shows the climb between the old and new sums.
 * Prefs and features are set before Load, since the scene counts from the score it starts with;
 * then a test sets the round's score and opens an end screen. The shown pair is read after a frame
 * has run, while the stored score can be read at once.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "game/ball.h"
#include "game/ball_parameters.h"
#include "leaderboard/leaderboard.h"
#include "leaderboard/leaderboard_assets.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_layout.h"
#include "leaderboard/leaderboard_layout_ui.h"
#include "leaderboard/leaderboard_player_slot.h"
#include "leaderboard/leaderboard_rank_logic.h"
#include "screens/screens_fixture.h"
#include "services/brimble.h"

namespace {

// The end screens' leaderboard section, with the leaderboard cohort's features.
class LeaderboardSectionTest : public ScreensTest {
protected:
    void SetUp() override {
        // The base set-up comes first. The feature is only switched on here, so a test can still
        // change it before its own Load.
        ScreensTest::SetUp();
        LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR);
        features.EnableLeaderboard = true;
    }

    Leaderboard& Board() { return *Refs().leaderboard.Get(); }
    /// The scores of the showing under way, once its first frame has run.
    std::pair<int, int> Shown() {
        StepFrames(1);
        LeaderboardRankLogic& logic = Board()._layout.Get()->RankLogic();
        return {logic.PreviousScore, logic.NewScore};
    }
    int Stored() { return Prefs().GetInt("LEADERBOARD_SCORE", -1); }
};

TEST_F(LeaderboardSectionTest, FirstScreenEverShowsTheRoundAndStoresIt) {
    Load();
    Game().score = 12;
    UI().GameOver();
    EXPECT_EQ(Refs().leaderboardScoreText->GetText(), "+12 pts");
    // The video offer multiplies the round's points and not the cumulated score: 12 x 5 = 60.
    EXPECT_EQ(Refs().rvLeaderboardText->GetText(), "SCORE x5\n(+60 pts)");
    const BallParameters& skin = *Game().CurrentBall()->CurrentParameters();
    EXPECT_EQ(Refs().leaderboardImage->GetColor(), skin.bounceTextColor);
    EXPECT_EQ(Refs().leaderboardImageShadow->GetEffectColor(), skin.bounceTextShadowColor);
    EXPECT_EQ(Refs().leaderboardBackground->GetColor(), skin.bounceTextShadowColor);
    EXPECT_EQ(Refs().rvLeaderboardButton->IsActiveSelf(), Brimble::IsRewardedVideoAvailable());
    EXPECT_EQ(Stored(), 12);
    EXPECT_EQ(Shown(), std::make_pair(0, 12));
    EXPECT_TRUE(Board().IsVisible());
}

TEST_F(LeaderboardSectionTest, TwoScreensInOneSceneCountFromTheSceneStart) {
    Prefs().SetInt("LEADERBOARD_SCORE", 30);
    Load();
    Game().score = 8;
    UI().GameOver();
    EXPECT_EQ(Shown(), std::make_pair(30, 38));
    EXPECT_EQ(Stored(), 38);
    Game().score = 20;
    UI().GameOver();
    // The second screen counts from the 30 found at the scene's start again: 30 + 20 = 50, where
    // counting from the stored 38 would give 58.
    EXPECT_EQ(Shown(), std::make_pair(30, 50));
    EXPECT_EQ(Stored(), 50);
}

TEST_F(LeaderboardSectionTest, TheBonusReplaysWithFiveTimesThePointsAndLeavesTheStoreAlone) {
    Prefs().SetInt("LEADERBOARD_SCORE", 30);
    Load();
    Game().score = 12;
    UI().GameOver();
    Shown();
    UI().OnRVLeaderboard(true);
    // 30 + 5 * 12 = 90 is shown, while the store keeps 30 + 12 = 42. A second call counts from the
    // same start, so the bonus does not build up, and a call with false changes nothing.
    EXPECT_EQ(Shown(), std::make_pair(30, 90));
    EXPECT_EQ(Stored(), 42);
    UI().OnRVLeaderboard(true);
    EXPECT_EQ(Shown(), std::make_pair(30, 90));
    UI().OnRVLeaderboard(false);
    EXPECT_EQ(Shown(), std::make_pair(30, 90));
    EXPECT_EQ(Stored(), 42);
}

TEST_F(LeaderboardSectionTest, TheCumulatedScoreStopsAtTheIntegerLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Prefs().SetInt("LEADERBOARD_SCORE", kMax - 5);
    Load();
    Game().score = 12;
    UI().GameOver();
    // kMax - 5 + 12 would overflow, so the sum stops at kMax; the bonus of 60 points stops there
    // too.
    EXPECT_EQ(Stored(), kMax);
    EXPECT_EQ(Shown(), std::make_pair(kMax - 5, kMax));
    UI().OnRVLeaderboard(true);
    EXPECT_EQ(Shown(), std::make_pair(kMax - 5, kMax));
}

TEST_F(LeaderboardSectionTest, ARankAtTheIntegerLimitDrawsNoRowsBeyondIt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Prefs().SetInt(LeaderboardConst::playerRankLeaderboardKey, kMax);
    Load();
    Game().score = 12;
    UI().GameOver();
    for (int frame = 0; frame < 400; ++frame) {
        StepFrames(1);
        for (const auto& slot : Board()._layout.Get()->LayoutUI()._slots) {
            // Rows under the player would have ranks past kMax, and a wrapped value would be
            // negative. Each frame is checked because rows take new ranks during the climb.
            ASSERT_GE(slot.Get()->_rank, LeaderboardConst::firstRank) << "frame " << frame;
        }
    }
    EXPECT_LT(Prefs().GetInt(LeaderboardConst::playerRankLeaderboardKey), kMax);
}

// The player's way to the continue control: a tap on the screen before the continue button
// appears brings it at once, the next closes the screen on the game-over screen.
TEST_F(LeaderboardSectionTest, TapsOnTheScreenSkipToContinueThenClose) {
    engine_->GetScreen().width = 450;
    engine_->GetScreen().height = 800;
    Load();
    Game().score = 12;
    UI().GameOver();
    StepFrames(2);
    // Press and release both arrive before the same frame, so one step handles a whole tap. The
    // point fits the 450 x 800 screen set above.
    auto tapEmptySpot = [this] {
        engine::Vec2 belowTheRows{225.0f, 230.0f};  // pixels from the bottom left
        engine_->GetInput().PressPointer(belowTheRows);
        engine_->GetInput().ReleasePointer(belowTheRows);
        StepFrames(1);
    };
    ASSERT_TRUE(Board().IsVisible());
    ASSERT_FALSE(Board().IsInteractionCanvasVisible());
    tapEmptySpot();
    EXPECT_TRUE(Board().IsVisible());
    EXPECT_TRUE(Board().IsInteractionCanvasVisible());
    tapEmptySpot();
    EXPECT_FALSE(Board().IsVisible());
    EXPECT_TRUE(Refs().gameOverUIObject->IsActiveInHierarchy());
}

// A first round of one point, declined on the revive offer with a click: the leaderboard
// climbs over the game-over screen and stays until the player continues; once settled, the
// player's row reads its new rank between its new neighbours.
TEST_F(LeaderboardSectionTest, ARoundDeclinedOnTheOfferEndsOnTheLeaderboardWithTheNewRank) {
    Load();
    Game().GameStart();
    Game().score = 1;
    Game().GameOver();
    ASSERT_TRUE(Refs().extraLifeObject->IsActiveSelf());
    StepFrames(150);  // the decline shows after 2 s
    engine::GameObject& decline = *Refs().extraLifeDeclineObject;
    ASSERT_TRUE(decline.IsActiveSelf());
    auto* rect = decline.GetComponent<engine::RectTransform>();
    engine::Vec2 corners[4];
    rect->GetCanvasCorners(corners);
    // Opposite corners average to the button's centre in canvas units, which the canvas transform
    // turns into the pixels that pointer input takes.
    engine::Vec2 pixel = rect->GetRootCanvas()
                             ->GetCanvasToScreen(engine_->GetScreen())
                             .Apply((corners[0] + corners[2]) * 0.5f);
    engine_->GetInput().PressPointer(pixel);
    engine_->GetInput().ReleasePointer(pixel);
    StepFrames(1);
    EXPECT_TRUE(Refs().gameOverUIObject->IsActiveSelf());

    StepFrames(8 * 60);  // the climb and its settle
    ASSERT_TRUE(Board().IsVisible()) << "no tap, so still shown";
    // One point earns 8 ranks, the foot of the curve and the lower clamp bound, so a start at 5000
    // ends at 4992.
    EXPECT_EQ(Prefs().GetInt(LeaderboardConst::playerRankLeaderboardKey), 4992);
    LeaderboardLayout& layout = *Board()._layout.Get();
    EXPECT_EQ(layout.RankLogic().NewRank, 4992);
    EXPECT_EQ(layout.LayoutUI().PlayerSlot->_rankTxt->GetText(), "#4992");
}

// With level mode on, the level's end screen takes the same route: with nothing stored before, 5
// points are shown as 0 to 5 and stored.
TEST_F(LeaderboardSectionTest, TheLevelSuccessScreenStartsTheLeaderboardToo) {
    features.EnableLevelMode = true;
    Load();
    Game().score = 5;
    UI().LevelSuccess(3);
    EXPECT_EQ(Shown(), std::make_pair(0, 5));
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(Refs().leaderboardScoreText->GetText(), "+5 pts");
}

TEST_F(LeaderboardSectionTest, WithoutTheCohortNoLeaderboardIsShown) {
    features.EnableLeaderboard = false;
    Load();
    Game().score = 12;
    UI().GameOver();
    StepFrames(2);
    // The board is still in the scene, but it is not shown and no score is written, so Stored()
    // gives its -1.
    EXPECT_FALSE(Board().IsVisible());
    EXPECT_EQ(Stored(), -1);
}

}  // namespace
