#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

/// A minimal player store kept as a template: a nickname and a best score under the keys "0"
/// and "1", read on first access and written when the app pauses or quits.
class PlayerDataTemplate : public engine::Component {
public:
    static constexpr const char* PLAYER_PREFS_NICKNAME = "0";
    static constexpr const char* PLAYER_PREFS_BEST_SCORE = "1";

    std::string Nickname = "Player";
    int BestScore = 0;

    /// The single instance; the first access creates the object "[PLAYER_DATA]", kept across
    /// scene reloads, and loads the values.
    static PlayerDataTemplate& Instance();

    void LoadData();
    void SaveData() const;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static inline engine::Handle<PlayerDataTemplate> _instance;
};
