#pragma once

#include <utility>

#include "data/player_storage.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

/// The player's persistent record and its save cycle. One instance lives from its first access
/// to the end of the app, across scene reloads. A save request only marks the record dirty: it
/// is written once at the end of the frame, and always when the app pauses or quits.
class PlayerData : public engine::Component {
public:
    using PlayerStorage = ::PlayerStorage;

    /// The single instance. The first access creates the object "[PLAYER_DATA]", kept across
    /// scene reloads, and loads the record from the preference store.
    static PlayerData& Instance();

    /// The current record; callers read and write its fields here and keep no copies.
    PlayerStorage& Storage() { return storage_; }
    void SetStorage(PlayerStorage storage) { storage_ = std::move(storage); }
    /// Replaces the record with a fresh load from the preference store.
    void LoadData();
    /// Requests a save; nothing is written before the end of the frame.
    void SaveData() { _isDirty = true; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SaveIfDirty();

    static inline engine::Handle<PlayerData> _instance;

    PlayerStorage storage_;
    bool _isDirty = false;
    int endOfFrameAction_ = 0;
};
