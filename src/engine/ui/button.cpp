/*
 * Turns pointer events and the interactable state into a tint on the target graphic and into
 * onClick calls. The state changes made here end in ApplyTint, which works the tint out afresh
 * from the current state. LateUpdate repeats that step each frame, so a change in the canvas
 * groups above shows without the button being told of it.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Button::IsInteractable() const {
    if (!interactable_) return false;
    // Tinting asks every frame; the groups above change seldom.
    uint64_t version = GetGameObject().GetScene().GetVersion();
    // The first call looks the groups up whatever the version is; after that the stored answer
    // holds until the scene's version moves. Anything that alters the groups' switches must
    // therefore note a change with the scene.
    if (!groupsKnown_ || groupsVersion_ != version) {
        groupsInteractable_ = CanvasGroup::Resolve(GetGameObject()).interactable;
        groupsVersion_ = version;
        groupsKnown_ = true;
    }
    return groupsInteractable_;
}

Image* Button::GetImage() const {
    return dynamic_cast<Image*>(targetGraphic_.Get());
}

void Button::OnDisable() {
    // The event system skips disabled components, so a button disabled while held may get no
    // OnPointerUp to clear this.
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& /*eventData*/) {
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*eventData*/) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic || transition_ != Transition::ColorTint) return;
    Color tint = colors_.normalColor;
    if (!IsInteractable()) {
        // Disabled wins over pressed, so a held button that loses interactivity shows the disabled
        // tint.
        tint = colors_.disabledColor;
    } else if (pressed_) {
        tint = colors_.pressedColor;
    }
    // The multiplier scales alpha as well: 2 turns a disabled alpha of 0.5 into 1.
    float k = colors_.colorMultiplier;
    graphic->SetTransitionTint({tint.r * k, tint.g * k, tint.b * k, tint.a * k});
}

}  // namespace engine
