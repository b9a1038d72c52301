#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class BallParameters;

/// What unlocks a skin, opened from the skin screen: the achievement's description and, when
/// it counts towards an objective, the progress ("1 250 / 5 000" and a bar).
class SkinUnlockDescription : public engine::Component {
public:
    struct EditorReferences {
        /// The sliding panel, a child of this component's object.
        engine::Handle<engine::RectTransform> rectTransform;
        engine::Handle<engine::Image> fadeImage;
        engine::Handle<engine::CanvasGroup> closeButton;
        engine::Handle<engine::Image> ballImage;
        engine::Handle<engine::Text> descriptionText;
        engine::Handle<engine::Text> skinProgressionText;
        engine::Handle<engine::GameObject> progression;
        engine::Handle<engine::Image> progressionBar;
        engine::Color lockedColor = engine::Color::White();
        engine::Color unlockedColor = engine::Color::White();
    };

    EditorReferences references;

    void Show(const BallParameters& parameters);
    void Hide();
};
