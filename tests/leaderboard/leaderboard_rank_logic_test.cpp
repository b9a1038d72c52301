/*
 * Checks the rank arithmetic behind the leaderboard: how a pair of scores turns into a rank gain
 * or loss, and how the rank data supplies the curve, colours and medals. The logic tests store a
 * rank in the prefs before Initialize, which reads it, and compare the fields it fills in. A lower
 * number is a better place, so a gain is subtracted. The data tests query built, parsed or loaded
 * rank data directly, down to the error text for refused assets.
 */
#include "leaderboard/leaderboard_rank_logic.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/prefs/prefs.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_rank_data.h"
#include "support/engine_fixture.h"
#include "util/asset_error.h"

namespace {

/// Rank data whose curve is flat at `ranks`, so every gain is worth exactly that.
LeaderboardRankData FlatData(float ranks, bool clamp = true) {
    LeaderboardRankData data;
    // One key is enough: the curve holds its value on both sides, so the score passed in does not
    // matter.
    data.rankCurve = RankCurve({{0.0f, ranks}});
    data.allowRankClamp = clamp;
    return data;
}

class RankLogicTest : public EngineTest {
protected:
    void StoreRank(int rank) {
        GetEngine().GetPrefs().SetInt(LeaderboardConst::playerRankLeaderboardKey, rank);
    }
};

struct ShowingCase {
    int storedRank;
    float curveValue;
    bool clamp;
    // Ranks gained, as a positive number: newRank is storedRank - rankStep in each row.
    int rankStep;
    int newRank;
};

// The step is the curve's value, put within the clamp range when clamping is on, then limited to
// storedRank - 1 so that the climb ends at rank 1 at best. For 5000 and 3.2 the clamp gives 8 and
// the new rank is 4992; for 10 and 487 the limit gives 9 and the new rank is 1.
TEST_F(RankLogicTest, ShowingStepsAndNewRanks) {
    const ShowingCase cases[] = {
        {1, 300.0f, true, 0, 1},          // already first
        {10, 487.0f, true, 9, 1},         // cannot climb past rank 1
        {5000, 3.2f, true, 8, 4992},      // clamp lifts the gain to its lower bound
        {5000, 900.0f, true, 487, 4513},  // and caps it
        {5000, 900.0f, false, 900, 4100},
    };
    for (const ShowingCase& c : cases) {
        SCOPED_TRACE(c.storedRank);
        StoreRank(c.storedRank);
        LeaderboardRankData data = FlatData(c.curveValue, c.clamp);
        LeaderboardRankLogic logic(data);
        logic.Initialize(100, 150);
        EXPECT_TRUE(logic.RankUp);
        EXPECT_EQ(logic.PlayerRank, c.storedRank);
        EXPECT_EQ(logic.PreviousRank, c.storedRank);
        EXPECT_EQ(logic.RankStep, c.rankStep);
        EXPECT_EQ(logic.NewRank, c.newRank);
    }
}

TEST_F(RankLogicTest, NoStoredRankStartsAtTheDataStartRank) {
    LeaderboardRankData data = FlatData(20.0f);
    LeaderboardRankLogic logic(data);
    logic.Initialize(0, 12);
    EXPECT_EQ(logic.PlayerRank, 0);
    // With nothing stored the player's rank is 0, so the limit of rank - 1 is -1 and replaces the
    // curve's 20; 0 - (-1) then gives a new rank of 1.
    EXPECT_EQ(logic.GetRankEarned(12), -1);
    EXPECT_EQ(logic.NewRank, 1);
}

TEST_F(RankLogicTest, SaveNewRankStoresIt) {
    StoreRank(300);
    LeaderboardRankData data = FlatData(20.0f);
    LeaderboardRankLogic logic(data);
    logic.Initialize(10, 20);
    logic.SaveNewRank();
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(LeaderboardConst::playerRankLeaderboardKey), 280);
    EXPECT_EQ(logic.GetPlayerRank(), 280);
}

TEST_F(RankLogicTest, NextRankUsesTheCurveAtTheNewScore) {
    StoreRank(5000);
    LeaderboardRankData data;
    data.allowRankClamp = false;
    data.rankCurve = RankCurve({{0.0f, 10.0f}, {50.0f, 20.0f}, {150.0f, 70.0f}});
    LeaderboardRankLogic logic(data);
    logic.Initialize(0, 1);
    // The curve is read at the second score: 150 gives 70 ranks up. In the next check the score
    // falls to 50, where the curve gives 20, and the rank drops to 5020.
    EXPECT_EQ(logic.GetNextRank(100, 150), 5000 - 70);
    EXPECT_EQ(logic.GetNextRank(150, 50), 5000 + 20);
    // Here the step is given and the scores only set its direction; equal scores count as not
    // growing, so 150 to 150 adds 7.
    EXPECT_EQ(logic.GetNextRankFromStep(100, 150, 7), 4993);
    EXPECT_EQ(logic.GetNextRankFromStep(150, 150, 7), 5007);
}

TEST_F(RankLogicTest, ScoreThatDoesNotGrowMovesDown) {
    StoreRank(50);
    LeaderboardRankData data = FlatData(20.0f);
    LeaderboardRankLogic logic(data);
    logic.Initialize(30, 30);
    EXPECT_FALSE(logic.RankUp);
    EXPECT_EQ(logic.NewRank, 70);
}

TEST_F(RankLogicTest, RanksAndGainsAtTheIntegerLimitsStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    LeaderboardRankData data = FlatData(20.0f);
    LeaderboardRankLogic logic(data);
    StoreRank(kMax);
    logic.Initialize(30, 30);
    // 2147483647 + 20 does not fit in an int, so the rank has to stop at the limit; a wrapped sum
    // would store a negative rank.
    EXPECT_EQ(logic.NewRank, kMax);
    EXPECT_EQ(logic.GetNextRank(30, 30), kMax);
    logic.SaveNewRank();
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(LeaderboardConst::playerRankLeaderboardKey), kMax);

    StoreRank(5000);
    // The difference between these two scores overflows an int, so a plain int subtraction could
    // not tell the direction.
    logic.Initialize(std::numeric_limits<int>::min(), kMax);
    EXPECT_TRUE(logic.RankUp);
    EXPECT_EQ(logic.NewRank, 5000 - 20);
}

TEST(RankDataTest, RoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}};
    for (auto [value, expected] : cases) {
        // Halves go to the even neighbour, so 2.5 gives 2 where rounding up would give 3. The
        // clamp is off to leave the rounded curve value alone.
        EXPECT_EQ(FlatData(value, false).GetRankForScore(10), expected) << value;
    }
}

TEST(RankDataTest, CurvePassesThroughItsKeysAndEasesBetween) {
    LeaderboardRankData data;  // the new asset's curve: (0, 5000) to (15000, 8)
    EXPECT_EQ(data.GetRankForScore(0), 5000);
    EXPECT_EQ(data.GetRankForScore(15000), 8);
    EXPECT_EQ(data.GetRankForScore(7500), 2504);  // the midpoint of an ease-in-out
    // Scores beyond the keys take the nearest key's value; the curve is not extended.
    EXPECT_EQ(data.GetRankForScore(-5), 5000);
    EXPECT_EQ(data.GetRankForScore(40000), 8);
    // Flat at the keys: the first hundred points change the value far less than the middle.
    EXPECT_GT(data.GetRankForScore(100), 4990);
}

TEST(RankDataTest, ColourBandsExcludeTheirLowerBound) {
    LeaderboardRankData data;
    LeaderboardRankColorData band;
    // The band {10, 20} covers ranks 11 to 20, so a neighbour ending at 10 can share the bound
    // without both claiming rank 10. A rank in no band gets clear colours, and the second argument
    // picks the player's pair of colours.
    band.rankRanges = {{10, 20}};
    band.backgroundColor = {1, 0, 0, 1};
    band.rankBackgroundColor = {0, 1, 0, 1};
    band.playerBackgroundColor = {0, 0, 1, 1};
    band.playerRankBackgroundColor = {1, 1, 0, 1};
    data.colorData = {band};

    EXPECT_EQ(data.GetBackgroundColorsByRank(10, false).backgroundColor, engine::Color::Clear());
    EXPECT_EQ(data.GetBackgroundColorsByRank(10, false).rankBackgroundColor,
              engine::Color::Clear());
    EXPECT_EQ(data.GetBackgroundColorsByRank(20, false).backgroundColor, band.backgroundColor);
    EXPECT_EQ(data.GetBackgroundColorsByRank(20, false).rankBackgroundColor,
              band.rankBackgroundColor);
    EXPECT_EQ(data.GetBackgroundColorsByRank(11, true).backgroundColor, band.playerBackgroundColor);
    EXPECT_EQ(data.GetBackgroundColorsByRank(11, true).rankBackgroundColor,
              band.playerRankBackgroundColor);
    EXPECT_EQ(data.GetBackgroundColorsByRank(21, true).backgroundColor, engine::Color::Clear());
}

TEST(RankDataTest, GameAssetGivesThePodiumItsMedals) {
    LeaderboardRankData data = LeaderboardRankData::Load(HOOPDROP_ASSETS_DIR "/leaderboard.json");
    auto gold = data.GetMedalByRank(1);
    auto silver = data.GetMedalByRank(2);
    auto bronze = data.GetMedalByRank(3);
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(silver, nullptr);
    ASSERT_NE(bronze, nullptr);
    EXPECT_NE(gold, silver);
    EXPECT_NE(silver, bronze);
    EXPECT_EQ(data.GetMedalByRank(4), nullptr);
    EXPECT_EQ(data.GetMedalByRank(0), nullptr);
    // Every rank that can be drawn has colours.
    for (int rank : {1, 3, 4, 10, 11, 9999, 10000}) {
        // A rank outside the bands would come back clear, with alpha 0, and its row would have no
        // visible background.
        EXPECT_NE(data.GetBackgroundColorsByRank(rank, false).backgroundColor.a, 0.0f) << rank;
    }
    // The designer's keys hold exactly.
    EXPECT_EQ(data.GetRankForScore(0), 8);
    EXPECT_EQ(data.GetRankForScore(500), 120);
    EXPECT_EQ(data.GetRankForScore(6000), 487);
}

// Each text has one faulty entry: a repeated score key, a reversed clamp range, an unknown sprite,
// a negative start rank and a colour component above 1. The error has to name the path of that
// entry.
TEST(RankDataTest, BadAssetsAreRefusedWithTheEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rank": {"playerStartRank": 1, "rankCurve": [[0, 5], [0, 6]], "allowRankClamp": true,
             "rankClampRange": [8, 487], "colorData": [], "medalData": []}})",
         "rank.rankCurve[1]"},
        {R"({"rank": {"playerStartRank": 1, "rankCurve": [[0, 5]], "allowRankClamp": true,
             "rankClampRange": [487, 8], "colorData": [], "medalData": []}})",
         "rank.rankClampRange"},
        {R"({"rank": {"playerStartRank": 1, "rankCurve": [[0, 5]], "allowRankClamp": true,
             "rankClampRange": [8, 487], "colorData": [],
             "medalData": [{"ranges": [[0, 1]], "sprite": "no_such_picture"}]}})",
         "rank.medalData[0].sprite"},
        {R"({"rank": {"playerStartRank": -3, "rankCurve": [[0, 5]], "allowRankClamp": true,
             "rankClampRange": [8, 487], "colorData": [], "medalData": []}})",
         "rank.playerStartRank"},
        {R"({"rank": {"playerStartRank": 1, "rankCurve": [[0, 5]], "allowRankClamp": true,
             "rankClampRange": [8, 487], "medalData": [],
             "colorData": [{"rankRanges": [[0, 3]], "backgroundColor": [2, 0, 0, 1],
               "rankBackgroundColor": [0, 0, 0, 1], "playerBackgroundColor": [0, 0, 0, 1],
               "playerRankBackgroundColor": [0, 0, 0, 1]}]}})",
         "rank.colorData[0].backgroundColor"},
    };
    for (auto [text, entry] : cases) {
        try {
            LeaderboardRankData::Parse(text, "leaderboard.json");
            ADD_FAILURE() << entry << " was accepted";
        } catch (const AssetError& error) {
            // The added colon pins the end of the path, so an error about rank.rankCurve[1][0]
            // does not pass for rank.rankCurve[1].
            EXPECT_NE(std::string(error.what()).find(std::string(entry) + ":"), std::string::npos)
                << error.what();
        }
    }
}

// The range has to be checked before the conversion, since turning a number such as 1e22 into an
// int is undefined in C++. The key [10001, 10001] is refused for its rank alone, as 10001 is a
// valid score.
TEST(RankDataTest, CurveKeysOutsideTheirRangeAreRefused) {
    // Ranks come back out of the curve as integers, scores go in as integers.
    const std::pair<const char*, const char*> cases[] = {
        {"[[0, 1e22]]",
         "leaderboard.json: rank.rankCurve[0][1]: expected a number of ranks from 0 to 10000"},
        {"[[0, 5], [100, 9223372036854775808]]",
         "leaderboard.json: rank.rankCurve[1][1]: expected a number of ranks from 0 to 10000"},
        {"[[0, 5], [10001, 10001]]",
         "leaderboard.json: rank.rankCurve[1][1]: expected a number of ranks from 0 to 10000"},
        {"[[0, 5], [9223372036854775808, 40]]",
         "leaderboard.json: rank.rankCurve[1][0]: expected a score from 0 to 2147483647"},
        {"[[-1, 5]]",
         "leaderboard.json: rank.rankCurve[0][0]: expected a score from 0 to 2147483647"},
    };
    for (auto [curve, message] : cases) {
        std::string text = std::string(R"({"rank": {"playerStartRank": 1, "rankCurve": )") + curve +
                           R"(, "allowRankClamp": true, "rankClampRange": [8, 487],
                              "colorData": [], "medalData": []}})";
        try {
            LeaderboardRankData::Parse(text, "leaderboard.json");
            ADD_FAILURE() << curve << " was accepted";
        } catch (const AssetError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
    // Both limits themselves are accepted, and the largest score still reads its key's 10000
    // exactly.
    LeaderboardRankData edge = LeaderboardRankData::Parse(
        R"({"rank": {"playerStartRank": 1, "rankCurve": [[0, 0], [2147483647, 10000]],
            "allowRankClamp": false, "rankClampRange": [8, 487], "colorData": [],
            "medalData": []}})",
        "leaderboard.json");
    EXPECT_EQ(edge.GetRankForScore(std::numeric_limits<int>::max()), 10000);
}

}  // namespace
