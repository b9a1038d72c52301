#pragma once

namespace engine {
class GameObject;
}
class UIManager;

/// The home screen of the UI tree: the tap prompt, the level caption, the skins button, the
/// settings button and its panel (sound and vibration switches, privacy consent, and in
/// development builds the cohort menu). Fills the controller's references.
void BuildHomeScreen(engine::GameObject& canvas, UIManager& ui);
