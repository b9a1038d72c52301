/*
 * Checks the demo buttons' handler in a real scene: logging and counting an achievement trigger,
 * swapping a layout with the menu, and wiping the preferences. The fixture wires three plain
 * objects into the manager before a test body runs, so visibility can be read straight from them.
 * Counts are read back through the player data and stored values through the engine's preferences.
 */
#include <gtest/gtest.h>

#include "data/player_data.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "meta/achievement_manager.h"
#include "meta/demo_manager.h"
#include "support/engine_fixture.h"
#include "util/log_capture.h"

namespace {

class DemoManagerTest : public EngineTest {
protected:
    void SetUp() override {
        landscape_ = GetScene().CreateObject("Landscape");
        portrait_ = GetScene().CreateObject("Portrait");
        menu_ = GetScene().CreateObject("Menu");
        demo_ = GetScene().CreateObject("Demo")->AddComponent<DemoManager>();
        demo_->landscapeUI = landscape_;
        demo_->portraitUI = portrait_;
        demo_->menuContainer = menu_;
    }

    engine::GameObject* landscape_ = nullptr;
    engine::GameObject* portrait_ = nullptr;
    engine::GameObject* menu_ = nullptr;
    DemoManager* demo_ = nullptr;
};

TEST_F(DemoManagerTest, TheTriggerLogsAndCountsTheExampleCounter) {
    // The counting side needs an enabled manager in the scene; the fixture adds none, so this test
    // builds its own.
    auto* manager = GetScene().CreateObject("Achievements")->AddComponent<AchievementManager>();
    manager->EnableAchievements = true;
    LogCapture log;
    demo_->TriggerAchievement();
    demo_->TriggerAchievement();
    EXPECT_EQ(log.Debug(),
              (std::vector<std::string>{"Trigger Achievement", "Trigger Achievement"}));
    // The 0 is the fallback for an unwritten counter, so two triggers must give exactly 2.
    EXPECT_EQ(PlayerData::Instance().Storage().GetAchievement(AchievementKeys::Example, 0), 2);
}

TEST_F(DemoManagerTest, EachLayoutSwapsWithTheMenu) {
    demo_->ShowLandscapeUI(true);
    EXPECT_TRUE(landscape_->IsActiveSelf());
    EXPECT_FALSE(menu_->IsActiveSelf());
    demo_->ShowLandscapeUI(false);
    EXPECT_FALSE(landscape_->IsActiveSelf());
    EXPECT_TRUE(menu_->IsActiveSelf());
    // The menu was just brought back, so its hiding here is the portrait call's own work.
    demo_->ShowPortraitUI(true);
    EXPECT_TRUE(portrait_->IsActiveSelf());
    EXPECT_FALSE(menu_->IsActiveSelf());
}

TEST_F(DemoManagerTest, DeletingPreferencesEmptiesTheStore) {
    GetEngine().GetPrefs().SetInt("Best", 3);
    GetEngine().GetPrefs().SetString("CURRENT_SKIN", "star");
    DemoManager::DeletePreferences();
    EXPECT_TRUE(GetEngine().GetPrefs().List().empty());
}

}  // namespace
