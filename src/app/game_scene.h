#pragma once

#include <string>

namespace engine {
class Scene;
}
class FeatureCatalog;
struct GameData;

/// Builds the game's one scene: the application object, the feature manager with one feature
/// component per catalog record, the opponent profile generator (downloading portraits from
/// portraitBaseAddress; empty for none), the round and the UI (the editor scene's equivalent).
void BuildGameScene(engine::Scene& scene, const FeatureCatalog& features, const GameData& data,
                    const std::string& portraitBaseAddress);
