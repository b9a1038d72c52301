/*
 * Keeps one player record alive across scenes, created on first use and filled from storage.
 * Changes only mark it dirty, and an end-of-frame action writes them out together.
 */
#include "data/player_data.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

PlayerData& PlayerData::Instance() {
    if (PlayerData* existing = _instance.Get()) return *existing;
    engine::Scene& scene = engine::Engine::Get().GetScene();
    engine::GameObject* object = scene.CreateObject("[PLAYER_DATA]");
    PlayerData* data = object->AddComponent<PlayerData>();
    scene.DontDestroyOnLoad(object);
    _instance = data;
    data->SetStorage(PlayerStorage::Load());
    return *data;
}

void PlayerData::LoadData() {
    SetStorage(PlayerStorage::Load());
}

void PlayerData::Awake() {
    // After every update of the frame, whoever asked for the save.
    endOfFrameAction_ = engine::Engine::Get().AddEndOfFrameAction([this] { SaveIfDirty(); });
}

void PlayerData::OnDestroy() {
    // The action captures this, so it must not outlive the component.
    engine::Engine::Get().RemoveEndOfFrameAction(endOfFrameAction_);
}

void PlayerData::OnApplicationPause(bool paused) {
    // Saves without looking at the dirty flag, since the app may not get another frame.
    if (paused) storage_.Save();
}

void PlayerData::OnApplicationQuit() {
    storage_.Save();
}

void PlayerData::SaveIfDirty() {
    if (!_isDirty) return;
    storage_.Save();
    _isDirty = false;
}
