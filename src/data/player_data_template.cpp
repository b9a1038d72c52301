/*
 * Keeps a nickname and a best score in step with the preference store through one scene object
 * built on demand. Instance creates and loads it on first access, callers then change the public
 * fields directly, and the pause and quit callbacks copy them back.
 */
#include "data/player_data_template.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

PlayerDataTemplate& PlayerDataTemplate::Instance() {
    if (PlayerDataTemplate* existing = _instance.Get()) return *existing;
    engine::Scene& scene = engine::Engine::Get().GetScene();
    engine::GameObject* object = scene.CreateObject("[PLAYER_DATA]");
    PlayerDataTemplate* data = object->AddComponent<PlayerDataTemplate>();
    scene.DontDestroyOnLoad(object);
    _instance = data;
    data->LoadData();
    return *data;
}

void PlayerDataTemplate::LoadData() {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    Nickname = prefs.GetString(PLAYER_PREFS_NICKNAME, "Player");
    BestScore = prefs.GetInt(PLAYER_PREFS_BEST_SCORE, 0);
}

void PlayerDataTemplate::SaveData() const {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetString(PLAYER_PREFS_NICKNAME, Nickname);
    prefs.SetInt(PLAYER_PREFS_BEST_SCORE, BestScore);
}

// Engine::SetPaused saves the preferences after these callbacks, so the values set here are
// included; the call on resume sets nothing.
void PlayerDataTemplate::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void PlayerDataTemplate::OnApplicationQuit() {
    SaveData();
}
