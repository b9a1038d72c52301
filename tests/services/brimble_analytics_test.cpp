#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "services/brimble.h"

namespace {

/// The event names of every file in the event folder, in file and line order.
std::vector<std::string> RecordedEventNames(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(dataFolder / "ZarnikAnalyticsSDK")) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const auto& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            size_t at = line.find("\"name\":\"");
            if (at == std::string::npos) continue;
            at += 8;
            names.push_back(line.substr(at, line.find('"', at) - at));
        }
    }
    return names;
}

void RunLaunch(const std::filesystem::path& folder, bool playGame) {
    engine::EngineSettings engineSettings;
    engineSettings.dataDir = folder;
    engine::Engine engine(engineSettings);
    BrimbleSettings settings;
    settings.dataFolder = folder;
    settings.cohort = "level";
    Brimble::Configure(settings);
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
    EXPECT_EQ(RecordedEventNames(folder),
              (std::vector<std::string>{"app_install", "app_open", "ab_test_assignment", "app_open",
                                        "ab_test_assignment", "game_start", "game_finish"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
