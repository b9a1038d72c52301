#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class UIManager;

/// The skin screen of the UI tree: the dimming backdrop, the sliding panel with its close
/// button and the list the UI controller fills with one entry per skin.
void BuildSkinScreen(engine::GameObject& canvas, UIManager& ui);

/// One entry of the skin list: background, picture, check mark, and the achievement badge that
/// opens the skin's description. A SkinUIItem at its root.
engine::GameObject* SkinUIItemTemplate(engine::Scene& scene, engine::Transform* parent);
