/*
 * Runs one showing of the leaderboard in an engine of its own, from Show through the climb to
 * Next, then reads back the event lines written to disk. The engine's data and the event service
 * share one temporary folder, so the service is configured before the board is shown and shut down
 * before the lines are read. The expected new rank is taken from the board itself, so the check
 * follows the loaded curve.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "leaderboard/leaderboard.h"
#include "leaderboard/leaderboard_assets.h"
#include "leaderboard/leaderboard_const.h"
#include "leaderboard/leaderboard_layout.h"
#include "leaderboard/leaderboard_rank_logic.h"
#include "leaderboard/leaderboard_screen.h"
#include "services/brimble.h"
#include "support/event_files.h"

namespace {

// The screen's two events go through the facade into the event files with the ranks of the
// climb they frame.
TEST(LeaderboardEventsTest, ShowAndHideAreRecordedWithTheClimbsRanks) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-leaderboard-events-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would add its own lines to the count.
    std::filesystem::remove_all(folder);
    LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR);
    int newRank = 0;
    {
        engine::EngineSettings engineSettings;
        engineSettings.dataDir = folder;
        engine::Engine engine(engineSettings);
        BrimbleSettings settings;
        settings.dataFolder = folder;
        settings.cohort = "leaderboard";
        Brimble::Configure(settings);
        engine.GetPrefs().SetInt(LeaderboardConst::playerRankLeaderboardKey, 100);
        engine.GetPrefs().SetInt("LevelLD", 7);

        engine::GameObject* root = engine.GetScene().CreateObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        Leaderboard* board = BuildLeaderboard(*root, LeaderboardAssets::Get().settings.config);
        board->Show(0, 12, [] {});
        // 600 steps of 1/60 s give ten simulated seconds, so the climb is over and a single Next
        // closes the screen.
        for (int i = 0; i < 60 * 10; ++i)
            engine.Step(1.0 / 60.0);
        newRank = board->_layout.Get()->RankLogic().NewRank;
        board->Next();
        Brimble::Shutdown();  // finishes the appends
    }
    std::vector<std::string> shown;
    for (const std::string& line : RecordedEventLines(folder)) {
        std::string name = EventName(line);
        if (name == "show_leaderboard" || name == "hide_leaderboard") shown.push_back(line);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(EventName(shown[0]), "show_leaderboard");
    EXPECT_EQ(EventName(shown[1]), "hide_leaderboard");
    for (const std::string& line : shown) {
        // The level is written as a quoted string and the ranks as bare numbers; for game_count
        // only the opening quote is fixed, so its value may vary.
        for (const std::string& property :
             {std::string("\"level_number\":\"7\""), std::string("\"previous_rank\":100"),
              "\"new_rank\":" + std::to_string(newRank), std::string("\"game_count\":\"")}) {
            EXPECT_NE(line.find(property), std::string::npos) << property << " in " << line;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
