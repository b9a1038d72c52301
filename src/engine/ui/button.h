#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Image;

enum class Transition { None, ColorTint };

/// The tints of a button's target graphic by state, each times the multiplier.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

/// A clickable element: a click (press and release over it) runs onClick when it is
/// interactable, and while pressed or disabled its target graphic takes the state's tint (the
/// graphic's own colour is left alone).
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    /// Its own switch only; see IsInteractable for the canvas groups'.
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// The own switch and every canvas group above allowing interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& GetColors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    /// The graphic tinted by state; by default the first graphic on the button's object.
    Graphic* GetTargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    /// The target graphic when it is an image.
    Image* GetImage() const;

    UIEvent<> onClick;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    // What the canvas groups above allow, as of the scene's version groupsVersion_.
    mutable bool groupsInteractable_ = true;
    mutable bool groupsKnown_ = false;
    mutable uint64_t groupsVersion_ = 0;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Handle<Graphic> targetGraphic_;
};

}  // namespace engine
