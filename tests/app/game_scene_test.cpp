/*
 * Launches the real game scene on a data folder and checks how the launch count and the recorded
 * install events come out for an old install and for a new one. Each test calls Launch once with a
 * hook that fills the preferences before the scene is built. Launch leaves its findings in
 * hadFirstLaunch_ and launches_, and the tests read the event files after the services have shut
 * down.
 */
#include "app/game_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/feature_catalog.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "services/brimble.h"
#include "support/event_files.h"

namespace {

constexpr const char* kLaunchCountKey = "Brimble_AppLaunchCount";

/// The game's own scene, started in a data folder that an earlier install may have left.
class GameSceneTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("hoopdrop-game-scene-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        // A static flag outlives the engine, so a value left by another test in this process would
        // carry over into the launch.
        GameManager::restart = false;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    /// One launch of the game: its scene runs for a second, past the services' start-up.
    void Launch(const std::function<void(engine::Prefs&)>& before) {
        // The scene builder captures features and data by reference, so both are declared before
        // the engine and outlive it.
        FeatureCatalog features =
            FeatureCatalog::Load(std::filesystem::path(HOOPDROP_ASSETS_DIR) / "features.json");
        GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
        engine::EngineSettings settings;
        settings.dataDir = folder_;
        engine::Engine engine(settings);
        // The hook has to write before the scene loads, or the old key would not be there for the
        // start-up to find.
        before(engine.GetPrefs());
        BrimbleSettings brimble;
        brimble.dataFolder = folder_;
        Brimble::Configure(brimble);
        engine.GetScene().SetBuilder(
            [&](engine::Scene& s) { BuildGameScene(s, features, data, ""); });
        engine.GetScene().Load();
        for (int i = 0; i < 60; ++i)
            engine.Step(1.0 / 60.0);
        // The preferences belong to the local engine, so the results are copied out before Launch
        // returns.
        hadFirstLaunch_ = engine.GetPrefs().HasKey("first_launch");
        launches_ = engine.GetPrefs().GetInt(kLaunchCountKey);
        Brimble::Shutdown();
    }

    std::filesystem::path folder_;
    bool hadFirstLaunch_ = false;
    int launches_ = 0;
};

TEST_F(GameSceneTest, AnInstallCarryingTheOldFirstLaunchKeyIsMigratedBeforeTheLaunchIsCounted) {
    Launch([](engine::Prefs& prefs) { prefs.SetInt("first_launch", 1); });
    EXPECT_FALSE(hadFirstLaunch_);
    EXPECT_EQ(launches_, 3) << "two launches of the old install, then this one";
    std::vector<std::string> names = RecordedEventNames(folder_);
    EXPECT_EQ(std::count(names.begin(), names.end(), "app_install"), 0) << "not a new install";
    EXPECT_EQ(std::count(names.begin(), names.end(), "app_open"), 1);
}

TEST_F(GameSceneTest, ANewInstallCountsItsFirstLaunch) {
    Launch([](engine::Prefs&) {});
    EXPECT_EQ(launches_, 1);
    std::vector<std::string> names = RecordedEventNames(folder_);
    EXPECT_EQ(std::count(names.begin(), names.end(), "app_install"), 1);
}

}  // namespace
