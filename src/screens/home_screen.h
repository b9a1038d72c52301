#pragma once

namespace engine {
class GameObject;
}
class UIManager;

/// The home screen of the UI tree: the tap prompt, the level caption, the skins button, the
/// settings button and its panel (sound and vibration switches, privacy consent, and in
/// development builds the cohort menu). Fills the controller's references.
void BuildHomeScreen(engine::GameObject& canvas, UIManager& ui);

/// What the home screen does: shows itself, gives way to the play screen on the first cut, and
/// the settings panel with its sound and vibration switches (kept in the player record).
class HomeScreen {
public:
    explicit HomeScreen(UIManager& ui) : ui_(ui) {}

    void Show();
    /// Fades the tap prompt out (the buttons locked meanwhile) and brings the heads-up display
    /// in.
    void StartGame();
    void ToggleSettings();
    void ToggleSound();
    void ToggleVibration();

private:
    void RefreshSoundText();
    void RefreshVibrationText();

    UIManager& ui_;
};
