#pragma once

namespace engine {
class Scene;
}
class FeatureCatalog;
struct GameData;

/// Builds the game's one scene: the application object, the feature manager with one feature
/// component per catalog record, and the round (the editor scene's equivalent).
void BuildGameScene(engine::Scene& scene, const FeatureCatalog& features, const GameData& data);
