#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
}

/// Controls of the achievement demonstration scene; it does nothing on its own.
class DemoManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> landscapeUI;
    engine::Handle<engine::GameObject> portraitUI;
    engine::Handle<engine::GameObject> menuContainer;

    /// Logs "Trigger Achievement" and adds 1 to the persistent counter Example.
    void TriggerAchievement();
    /// Shows the landscape interface and hides the menu, or the other way round.
    void ShowLandscapeUI(bool show);
    void ShowPortraitUI(bool show);
    /// Deletes every key of the preference store.
    static void DeletePreferences();
};
