#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

/// A raised key: while the pointer is down on its element the face drops onto its shadow, and
/// the shadow's offset shrinks to nothing. It can also switch its button between an enabled and
/// a disabled colour scheme. The button's click action is left to the button.
class CustomButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    struct EditorReferences {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::RectTransform> buttonTransform;
        engine::Handle<engine::Shadow> shadow;
        bool autoConfigUsingShadow = true;
        engine::Vec2 upPosition;
        engine::Vec2 downPosition;
        engine::Vec2 upShadow;
        engine::Vec2 downShadow;
        engine::Handle<engine::Image> ShadowImage;
        std::vector<engine::Handle<engine::Text>> Texts;
        std::vector<engine::Handle<engine::Image>> InsideImages;
        engine::Color DisabledColor = engine::Color::Clear();
        engine::Color DisabledColorShadow = engine::Color::Clear();
        engine::Color DisabledColorInsideImages = engine::Color::Clear();
        engine::Color DisablesColorTexts = engine::Color::Clear();
    };

    EditorReferences references;

    /// The press visual; refused (but still recorded as a press) while the button's own
    /// interactable switch is off.
    void OnTouchPress();
    /// The release visual, whatever the interactable switch.
    void OnTouchRelease();
    /// Switches the button and, when it has a shadow image, its colour scheme: the colours
    /// captured before the first frame, or the disabled ones.
    void ToggleInteractable(bool interactable);
    bool IsPressed() const { return _isPressed; }

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

private:
    bool _isPressed = false;
    engine::Color _buttonColor = engine::Color::Clear();
    engine::Color _shadowColor = engine::Color::Clear();
    engine::Color _textsColor = engine::Color::Clear();
    engine::Color _insideImagesColor = engine::Color::Clear();
};
