#pragma once

namespace engine {
class GameObject;
}
class UIManager;

/// The unlock announcements of the UI tree, filling the controller's references: the in-round
/// banner (it lets taps through to the game), the pop-up and the description panel, each
/// over a dimming backdrop.
void BuildUnlockNotification(engine::GameObject& canvas, UIManager& ui);
void BuildUnlockPopup(engine::GameObject& canvas, UIManager& ui);
void BuildUnlockDescription(engine::GameObject& canvas, UIManager& ui);
