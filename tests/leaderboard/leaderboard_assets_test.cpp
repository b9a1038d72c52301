/*
 * Checks how LeaderboardAssets loads its shared data from a folder and what happens when the file
 * is bad or absent. The fixture builds a temporary folder with the real pseudonyms and first loads
 * the shipped data, so each test starts from known values. Tests then write an edited
 * leaderboard.json and load that folder. A refused load must throw an AssetError and leave the
 * values loaded before in place.
 */
#include "leaderboard/leaderboard_assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "util/asset_error.h"

namespace {

// Reads in binary so the text is copied byte for byte.
std::string ReadAsset(const char* name) {
    std::ifstream in(std::filesystem::path(HOOPDROP_ASSETS_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// An assets folder holding the game's pseudonyms and a leaderboard.json of the test's own.
class LeaderboardAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "leaderboard-assets-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::ofstream(folder_ / "pseudonyms.txt", std::ios::binary) << ReadAsset("pseudonyms.txt");
        // The loaded data is global, so this also undoes whatever an earlier test loaded. The
        // temporary folder has no leaderboard.json until a test writes one.
        LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void WriteLeaderboard(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any Load reads it.
        std::ofstream(folder_ / "leaderboard.json", std::ios::binary) << text;
    }

    std::filesystem::path folder_;
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A missing fragment is reported as a failure and the text returned unchanged, so the test can
    // go on.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(LeaderboardAssetsTest, ReadsTheRankDataAndTheScreenSettingsOfOneFile) {
    // Both values differ from the shipped ones, so finding them shows that this folder was read.
    // One lies in the rank part and one in the layout.
    WriteLeaderboard(Replaced(Replaced(ReadAsset("leaderboard.json"), "\"playerStartRank\": 5000",
                                       "\"playerStartRank\": 4321"),
                              "\"slotCount\": 9", "\"slotCount\": 7"));
    LeaderboardAssets::Load(folder_);
    EXPECT_EQ(LeaderboardAssets::Get().rank.playerStartRank, 4321);
    EXPECT_EQ(LeaderboardAssets::Get().settings.layout.slotCount, 7);
    EXPECT_FALSE(LeaderboardAssets::Get().pseudonyms._strings.empty());
}

TEST_F(LeaderboardAssetsTest, ABadFileIsRefusedByEntryAndTheDataBeforeStays) {
    const std::string good = ReadAsset("leaderboard.json");
    struct Case {
        std::string text;
        const char* message;
    };
    // Each case breaks one thing in a good file, apart from the first two, which are broken as a
    // whole. A playerSlotIndex of 9 fails because the shipped slotCount is 9 and indices end at 8.
    const Case cases[] = {
        {"{\"rank\": ", "leaderboard.json: (file): not valid JSON"},
        {"[]", "leaderboard.json: (file): expected an object"},
        {Replaced(good, "\"playerStartRank\": 5000", "\"playerStartRank\": -1"),
         "leaderboard.json: rank.playerStartRank: expected an integer from 0"},
        {Replaced(good, "\"rankClampRange\": [8, 487]", "\"rankClampRange\": [487, 8]"),
         "leaderboard.json: rank.rankClampRange: x must not be above y"},
        {Replaced(good, "\"playerSlotIndex\": 5", "\"playerSlotIndex\": 9"),
         "leaderboard.json: layout.playerSlotIndex: must be below slotCount"},
        {Replaced(good, "\"waitingTime\": 2.5", "\"waitingTime\": \"long\""),
         "leaderboard.json: animation.waitingTime: expected a number"},
        {Replaced(good, "\"layout\":", "\"extra\": 1, \"layout\":"),
         "leaderboard.json: extra: unknown entry"},
    };
    // Taken from the shipped data loaded in SetUp, to compare with after each refusal.
    const int startRank = LeaderboardAssets::Get().rank.playerStartRank;
    const int slotCount = LeaderboardAssets::Get().settings.layout.slotCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteLeaderboard(c.text);
        try {
            LeaderboardAssets::Load(folder_);
            // Does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& error) {
            // Searches for the message rather than comparing the whole text, which leaves room for
            // a folder name in front that differs on each run.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // Checked after each case, in both parts, so a load that took over one part before
        // refusing the other would be caught.
        EXPECT_EQ(LeaderboardAssets::Get().rank.playerStartRank, startRank);
        EXPECT_EQ(LeaderboardAssets::Get().settings.layout.slotCount, slotCount);
    }
}

TEST_F(LeaderboardAssetsTest, AMissingFileIsRefused) {
    try {
        // Nothing has been written to the folder but the pseudonyms, so the file to be read is
        // absent.
        LeaderboardAssets::Load(folder_);
        ADD_FAILURE() << "accepted";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("leaderboard.json: (file): cannot be read"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
