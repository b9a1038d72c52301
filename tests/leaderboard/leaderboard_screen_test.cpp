/*
 * Drives a built leaderboard frame by frame and checks its rows, climb timing, feedback, the
 * player's name and the ways the screen closes. A rank is stored in the prefs before the showing
 * that is to start from it, and the new rank is read back from there. Show starts a climb that
 * runs over the following frames, so tests step a frame before they read the new rank and about
 * ten seconds before they expect the climb to be over. Some tests call the layout's Initialize
 * instead, to look at the rows without a climb.
 */
#include "leaderboard/leaderboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/player_data.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "leaderboard/leaderboard_assets.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_layout.h"
#include "leaderboard/leaderboard_layout_animation.h"
#include "leaderboard/leaderboard_layout_ui.h"
#include "leaderboard/leaderboard_player_slot.h"
#include "leaderboard/leaderboard_rank_logic.h"
#include "leaderboard/leaderboard_screen.h"
#include "support/engine_fixture.h"

namespace {

class LeaderboardScreenTest : public EngineTest {
protected:
    // Build reads the config from the loaded assets, so they have to be there before the test body
    // runs.
    void SetUp() override { LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR); }

    Leaderboard* Build(bool allowSkip = true) {
        engine::GameObject* root = GetScene().CreateObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        // A copy, so that changing allowAnimationSkip leaves the shared settings as loaded.
        LeaderboardConfigData config = LeaderboardAssets::Get().settings.config;
        config.allowAnimationSkip = allowSkip;
        return BuildLeaderboard(*root, config);
    }
    void StoreRank(int rank) {
        GetEngine().GetPrefs().SetInt(LeaderboardConst::playerRankLeaderboardKey, rank);
    }
    int StoredRank() {
        return GetEngine().GetPrefs().GetInt(LeaderboardConst::playerRankLeaderboardKey, -1);
    }
    static LeaderboardLayoutUI& Rows(Leaderboard& board) { return board._layout.Get()->LayoutUI(); }
    /// Ranks top to bottom, the player's as a negative number.
    static std::vector<int> RanksByRow(Leaderboard& board) {
        LeaderboardLayoutUI& ui = Rows(board);
        std::vector<std::pair<float, int>> rows;
        for (const auto& slot : ui._slots) {
            // y grows upwards, so it is negated to sort the top row first. Sorting by position is
            // needed because the order in _slots need not match the order on the screen.
            rows.emplace_back(-slot.Get()->_rectTransform.Get()->GetAnchoredPosition().y,
                              slot.Get()->_rank);
        }
        LeaderboardPlayerSlot* player = ui.PlayerSlot.Get();
        rows.emplace_back(-player->_rectTransform.Get()->GetAnchoredPosition().y, -player->_rank);
        std::sort(rows.begin(), rows.end());
        std::vector<int> ranks;
        for (auto [y, rank] : rows)
            ranks.push_back(rank);
        return ranks;
    }
};

TEST(ClimbTimingTest, StepsLengthenAndTheScrollStaysWithinFourSeconds) {
    for (int n : {1, 2, 8, 50, 487, 9999}) {
        SCOPED_TRACE(n);
        const float total = LeaderboardLayoutAnimation::TotalScrollSeconds(n, 4.0f);
        EXPECT_LE(total, 4.0f);
        float elapsed = 0.0f;
        float previous = 0.0f;
        for (int i = 0; i < n; ++i) {
            // The time used so far goes into each call, so the steps have to be asked for in
            // order; together they must fill the total.
            const float step = LeaderboardLayoutAnimation::StepSeconds(total, elapsed, n, i);
            EXPECT_GE(step, previous * 0.999f);
            previous = step;
            elapsed += step;
        }
        EXPECT_NEAR(elapsed, total, 1e-3f);
    }
    // One rank: the whole (capped) time in one step.
    EXPECT_FLOAT_EQ(LeaderboardLayoutAnimation::StepSeconds(
                        LeaderboardLayoutAnimation::TotalScrollSeconds(1, 4.0f), 0.0f, 1, 0),
                    4.0f);
    // Three ranks at 0.5 s each stay under the cap, so the total is the plain product, 1.5 s.
    EXPECT_FLOAT_EQ(LeaderboardLayoutAnimation::TotalScrollSeconds(3, 0.5f), 1.5f);
}

TEST_F(LeaderboardScreenTest, RowsAroundThePlayer) {
    Leaderboard* board = Build();
    StoreRank(100);
    board->_layout.Get()->Initialize(0, 12);
    // Nine rows, with five above the player and three below.
    EXPECT_EQ(RanksByRow(*board), (std::vector<int>{95, 96, 97, 98, 99, -100, 101, 102, 103}));

    StoreRank(3);
    board->_layout.Get()->Initialize(0, 12);
    // Rank 3 has only two ranks above it, too few for five rows, so the player's row sits at the
    // top with 4 to 11 below.
    EXPECT_EQ(RanksByRow(*board), (std::vector<int>{-3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(LeaderboardScreenTest, ClimbEndsOnTheNewRankAndStoresIt) {
    Leaderboard* board = Build();
    StoreRank(100);
    bool ended = false;
    board->Show(0, 12, [&ended] { ended = true; });
    StepFrames(1);
    EXPECT_TRUE(board->IsVisible());
    const int newRank = board->_layout.Get()->RankLogic().NewRank;
    EXPECT_LT(newRank, 100);
    // The scroll takes four seconds at most, so 600 frames at 60 a second cover it and leave time
    // to settle.
    StepFrames(60 * 10);
    EXPECT_FALSE(board->_layout.Get()->IsAnimating);
    EXPECT_EQ(StoredRank(), newRank);
    LeaderboardPlayerSlot* player = Rows(*board).PlayerSlot.Get();
    EXPECT_EQ(player->_rank, newRank);
    EXPECT_EQ(player->_score.Get()->GetText(), "12");
    EXPECT_EQ(player->_rankTxt.Get()->GetText(), "#" + std::to_string(newRank));
    // Skipping is allowed: the screen waits for continue.
    EXPECT_TRUE(board->IsVisible());
    EXPECT_TRUE(board->IsInteractionCanvasVisible());
    EXPECT_FALSE(ended);
    board->Next();
    EXPECT_FALSE(board->IsVisible());
    EXPECT_TRUE(ended);
}

TEST_F(LeaderboardScreenTest, ClimbFromRankThreeStopsRecyclingAtRankOne) {
    Leaderboard* board = Build();
    StoreRank(3);
    board->Show(0, 500, nullptr);
    StepFrames(60 * 10);
    EXPECT_EQ(StoredRank(), 1);
    // A climb from 3 to 1 could recycle rows into ranks 0 and below if nothing stopped it. The set
    // also catches two rows with the same rank: its size matches the slots only if the ranks all
    // differ.
    std::set<int> ranks;
    for (const auto& slot : Rows(*board)._slots) {
        EXPECT_GE(slot.Get()->_rank, 1);
        ranks.insert(slot.Get()->_rank);
    }
    EXPECT_EQ(ranks.size(), Rows(*board)._slots.size());
}

TEST_F(LeaderboardScreenTest, ContinueFirstBringsTheLayerThenStopsKeepingTheRank) {
    Leaderboard* board = Build();
    StoreRank(100);
    int ended = 0;
    board->Show(0, 12, [&ended] { ++ended; });
    StepFrames(10);
    EXPECT_FALSE(board->IsInteractionCanvasVisible());
    // The climb is still running, so the first Next only brings up the continue layer; the second
    // closes the screen and stores the new rank without waiting for the climb's end.
    board->Next();
    EXPECT_TRUE(board->IsInteractionCanvasVisible());
    EXPECT_TRUE(board->IsVisible());
    StepFrames(5);
    EXPECT_TRUE(board->_layout.Get()->IsAnimating);
    const int newRank = board->_layout.Get()->RankLogic().NewRank;
    board->Next();
    EXPECT_FALSE(board->IsVisible());
    EXPECT_FALSE(board->IsInteractionCanvasVisible());
    EXPECT_EQ(StoredRank(), newRank);
    EXPECT_EQ(ended, 1);
    // The abandoned climb must not go on to finish in these frames, or the callback would run a
    // second time.
    StepFrames(60 * 10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(StoredRank(), newRank);
}

TEST_F(LeaderboardScreenTest, WithoutSkippingTheScreenClosesByItselfAndContinueDoesNothing) {
    Leaderboard* board = Build(false);
    StoreRank(1);
    bool ended = false;
    board->Show(0, 12, [&ended] { ended = true; });
    StepFrames(30);
    // Half a second in, with skipping off, Next neither shows the continue layer nor closes the
    // screen.
    board->Next();
    EXPECT_TRUE(board->IsVisible());
    EXPECT_FALSE(board->IsInteractionCanvasVisible());
    // Rank 1 climbs nothing: 1.5 s, then the rank is stored and the screen closes.
    StepFrames(80);
    // 30 + 80 frames are about 1.8 s, just past the 1.5 s.
    EXPECT_FALSE(board->IsVisible());
    EXPECT_TRUE(ended);
    EXPECT_EQ(StoredRank(), 1);
}

TEST_F(LeaderboardScreenTest, PlayerNameComesFromTheStoreOrIsStored) {
    Leaderboard* board = Build();
    StoreRank(100);
    auto flag = engine::SpriteLibrary::Default().Get("flag_3");
    // The info has to be set before Initialize, which fills the player's row from it. An empty
    // name with nothing stored shows as "Player"; further down, a null flag hides the icon.
    board->SetPlayerInfo("", flag);
    board->_layout.Get()->Initialize(0, 12);
    LeaderboardPlayerSlot* player = Rows(*board).PlayerSlot.Get();
    EXPECT_EQ(player->_playerNameInputField.Get()->GetText(), "Player");
    EXPECT_EQ(player->_flagIcon.Get()->GetSprite(), flag);
    EXPECT_TRUE(player->_flagIcon.Get()->GetGameObject().IsActiveSelf());

    board->SetPlayerInfo("Ann", nullptr);
    board->_layout.Get()->Initialize(0, 12);
    EXPECT_EQ(GetEngine().GetPrefs().GetString(LeaderboardConst::playerNameLeaderboardKey), "Ann");
    EXPECT_FALSE(player->_flagIcon.Get()->GetGameObject().IsActiveSelf());

    // An edited name is stored too.
    StepFrames(1);
    player->_playerNameInputField.Get()->onEndEdit.Invoke("Zed");
    EXPECT_EQ(GetEngine().GetPrefs().GetString(LeaderboardConst::playerNameLeaderboardKey), "Zed");
}

TEST_F(LeaderboardScreenTest, ClimbSoundsAndVibrations) {
    Leaderboard* board = Build();
    StoreRank(100);
    engine::Audio& audio = GetEngine().GetAudio();
    board->Show(0, 12, nullptr);
    StepFrames(1);
    // Pending sounds pile up until Drain, so this searches the ones played since the last Drain.
    auto played = [&audio](const std::string& clip) {
        for (const auto& sound : audio.GetPendingSounds()) {
            if (sound.clip == clip) return true;
        }
        return false;
    };
    const auto& config = LeaderboardAssets::Get().settings.config;
    EXPECT_TRUE(played(config.rollSFX));
    ASSERT_EQ(audio.GetPendingVibrations(), (std::vector<int>{20})) << "medium at the start";
    // Clears the start's roll sound and vibration, so the later checks see only what the rest of
    // the climb adds.
    audio.Drain();
    StepFrames(60 * 10);
    EXPECT_TRUE(played(config.endSFXOneShot));
    EXPECT_FALSE(played(config.rollSFX));
    // Light ticks every tenth of the ranks climbed (rounded), then the medium end request.
    const int step = board->_layout.Get()->RankLogic().RankStep;
    const int every = static_cast<int>(std::lround(config.vibrationThreshold * step));
    // Guards the division below: with a threshold of 0.1, a step of 4 would round to 0.
    ASSERT_GT(every, 0);
    // The division rounds up, because a last, incomplete group of ranks still gets its tick. With
    // a threshold of 0.1, 47 ranks give a tick every 5 and (47 + 4) / 5 = 10 ticks.
    std::vector<int> expected((step + every - 1) / every, 10);
    expected.push_back(20);
    EXPECT_EQ(audio.GetPendingVibrations(), expected);
}

TEST_F(LeaderboardScreenTest, SwitchesOffSilenceTheClimbAndRankOneHasNoStartFeedback) {
    Leaderboard* board = Build();
    PlayerData::Instance().Storage().IsSoundEnabled = false;
    PlayerData::Instance().Storage().IsVibrationEnabled = false;
    StoreRank(100);
    board->Show(0, 12, nullptr);
    StepFrames(60 * 10);
    EXPECT_TRUE(GetEngine().GetAudio().GetPendingSounds().empty());
    EXPECT_TRUE(GetEngine().GetAudio().GetPendingVibrations().empty());

    // Ends the first showing before the next Show. The pending lists were just found empty, so
    // nothing has to be drained in between.
    board->Stop();
    PlayerData::Instance().Storage().IsSoundEnabled = true;
    PlayerData::Instance().Storage().IsVibrationEnabled = true;
    StoreRank(1);
    board->Show(0, 12, nullptr);
    StepFrames(60 * 3);
    EXPECT_TRUE(GetEngine().GetAudio().GetPendingSounds().empty());
    EXPECT_TRUE(GetEngine().GetAudio().GetPendingVibrations().empty());
}

}  // namespace
