/*
 * Checks the UI manager's panels in a fixed order and returns the name of the first one showing,
 * so the order of the tests is the priority. Without a UI manager the answer falls back to
 * "playing".
 */
#include "app/screen_name.h"

#include "engine/scene/game_object.h"
#include "leaderboard/leaderboard.h"
#include "screens/ui_manager.h"

namespace {

// A panel under an inactive parent counts as hidden, and so does a null one.
bool IsShown(const engine::GameObject* object) {
    return object && object->IsActiveInHierarchy();
}

}  // namespace

std::string CurrentScreenName() {
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return "playing";
    UIManager::EditorReferences& r = ui->references;
    if (Leaderboard* board = r.leaderboard.Get(); board && board->IsVisible()) return "leaderboard";
    if (IsShown(r.skinUIObject.Get())) return "skins";
    if (IsShown(r.settingsObject.Get())) return "settings";
    if (IsShown(r.extraLifeObject.Get())) return "revive";
    if (IsShown(r.gameOverUIObject.Get())) return "gameover";
    if (IsShown(r.levelSuccessUIObject.Get())) return "levelsuccess";
    if (IsShown(r.homeUIObject.Get())) return "home";
    return "playing";
}
