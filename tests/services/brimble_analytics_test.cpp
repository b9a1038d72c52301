/*
 * Runs whole launches of the Brimble services over a temporary data folder and checks what they
 * leave on disk. RunLaunch builds an engine and the services on the folder, steps frames,
 * optionally plays one game and shuts down. The tests then read the event files or the stored
 * preferences, which carry over from one launch to the next through that folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "services/brimble.h"
#include "support/event_files.h"

namespace {

void RunLaunch(const std::filesystem::path& folder, bool playGame) {
    engine::EngineSettings engineSettings;
    engineSettings.dataDir = folder;
    // Declared before Configure and destroyed on return, so the engine outlives Brimble::Shutdown
    // below.
    engine::Engine engine(engineSettings);
    BrimbleSettings settings;
    settings.dataFolder = folder;
    settings.cohort = "level";
    Brimble::Configure(settings);
    // 40 frames of 1/60 s give the services about 0.67 s of engine time to start up.
    for (int i = 0; i < 40; ++i)
        engine.Step(1.0 / 60.0);
    if (playGame) {
        Brimble::OnGameStarted("3", std::nullopt, std::nullopt);
        Brimble::OnGameFinished(true, 12.0f, "3", std::nullopt, std::nullopt);
    }
    Brimble::Shutdown();  // finishes the appends
}

TEST(BrimbleAnalyticsTest, LaunchesAndGamesAreRecordedAsTheirEvents) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-brimble-analytics-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    RunLaunch(folder, false);
    EXPECT_EQ(RecordedEventNames(folder),
              (std::vector<std::string>{"app_install", "app_open", "ab_test_assignment"}));
    RunLaunch(folder, true);  // a second launch is no install
    // The files accumulate, so the first launch's three names come first, then two for the second
    // launch and two for its game.
    EXPECT_EQ(RecordedEventNames(folder),
              (std::vector<std::string>{"app_install", "app_open", "ab_test_assignment", "app_open",
                                        "ab_test_assignment", "game_start", "game_finish"}));
    std::filesystem::remove_all(folder);
}

TEST(BrimbleAnalyticsTest, LaunchGameAndSessionCountsStopAtTheIntegerLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-brimble-counts-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const char* keys[] = {"Brimble_AppLaunchCount", "Brimble_GameCount", "Brimble_SessionCount"};
    {
        // This engine lives in its own scope so that it is gone, with its preferences stored,
        // before RunLaunch opens the same folder.
        engine::EngineSettings engineSettings;
        engineSettings.dataDir = folder;
        engine::Engine engine(engineSettings);
        for (const char* key : keys)
            engine.GetPrefs().SetInt(key, kMax);
    }
    // A game is played so that the game count is also due for an increment, which would overflow
    // an int already at its maximum.
    RunLaunch(folder, true);
    engine::Engine engine(engine::EngineSettings{folder});
    for (const char* key : keys)
        EXPECT_EQ(engine.GetPrefs().GetInt(key), kMax) << key;
    std::filesystem::remove_all(folder);
}

}  // namespace
