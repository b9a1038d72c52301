#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class BallParameters;

/// One entry of the skin screen: the skin's picture (tinted while locked), a check mark on the
/// selected entry and an achievement badge on a locked skin that an achievement unlocks.
class SkinUIItem : public engine::Component {
public:
    struct EditorReferences {
        engine::Handle<engine::Image> backgroundImage;
        engine::Handle<engine::Image> skinImage;
        /// The check mark.
        engine::Handle<engine::GameObject> coche;
        /// The achievement badge.
        engine::Handle<engine::GameObject> achievement;
        engine::Color backgroundSelectedColor = engine::Color::White();
        engine::Color backgroundUnselectedColor = engine::Color::White();
        engine::Color lockedColor = engine::Color::White();
        engine::Color unlockedColor = engine::Color::White();
    };

    EditorReferences references;
    /// The skin shown; the catalogue outlives the entry.
    const BallParameters* _parameters = nullptr;
    bool isUnlockableByAchievements = false;

    /// The identifier of the skin shown (empty before one is assigned).
    std::string id() const;
    /// Assigns the skin and sets the picture, its tint and the badge from its current state.
    void SetBallParameters(const BallParameters& b);
    /// Check mark and background colour.
    void SetSelectedState(bool state);
    /// Unlocked: selects the skin; locked by an achievement: opens its description; else
    /// nothing.
    void CALLBACK_BUTTON_SelectSkin();
    void CALLBACK_BUTTON_ShowDescription();
};
