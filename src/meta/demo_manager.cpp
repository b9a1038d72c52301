/*
 * Gives a demonstration scene its actions: raising a counter, swapping an interface with the menu,
 * and wiping the preferences.
 */
#include "meta/demo_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "meta/achievement_manager.h"

namespace {

// The handles are tested separately, so one that is missing does not stop the other from
// switching.
void ShowOneOf(const engine::Handle<engine::GameObject>& shown,
               const engine::Handle<engine::GameObject>& hidden, bool show) {
    if (shown) shown->SetActive(show);
    if (hidden) hidden->SetActive(!show);
}

}  // namespace

void DemoManager::TriggerAchievement() {
    engine::log::Debug("Trigger Achievement");
    if (AchievementManager* manager = AchievementManager::instance.Get()) {
        manager->IncrementPersistentData(AchievementKeys::Example, 1);
    }
}

void DemoManager::ShowLandscapeUI(bool show) {
    ShowOneOf(landscapeUI, menuContainer, show);
}

void DemoManager::ShowPortraitUI(bool show) {
    ShowOneOf(portraitUI, menuContainer, show);
}

void DemoManager::DeletePreferences() {
    // The inventory keeps its unlocks and current skin in this same store, so they are deleted
    // too.
    engine::Engine::Get().GetPrefs().DeleteAll();
}
