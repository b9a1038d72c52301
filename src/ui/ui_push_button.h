#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

/// The simple raised key: the face moves between two fixed positions and the shadow image hides
/// while pressed. It starts released every time it is shown.
class UIPushButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    struct EditorReferences {
        engine::Handle<engine::RectTransform> buttonTransform;
        engine::Handle<engine::Image> shadowImage;
        engine::Vec2 upPosition{0.0f, 16.0f};
        engine::Vec2 downPosition{0.0f, 9.0f};
    };

    EditorReferences references;

    /// Drops the face and hides the shadow when the button's own interactable switch is on.
    void OnTouchPress();
    /// Raises the face and shows the shadow, whatever the switch.
    void OnTouchRelease();
    /// Move the face only, for scripted presses.
    void ForcePress();
    void ForceRelease();

    void Awake() override;
    void OnEnable() override { OnTouchRelease(); }
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

private:
    engine::Handle<engine::Button> _button;
};
