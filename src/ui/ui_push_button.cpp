/*
 * Moves a key's face and switches its shadow on pointer down and up, through the same calls that
 * scripts can use directly.
 */
#include "ui/ui_push_button.h"

#include "engine/scene/game_object.h"

void UIPushButton::Awake() {
    _button = GetComponent<engine::Button>();
}

void UIPushButton::OnTouchPress() {
    // Without a Button on the object, presses do nothing.
    if (!_button || !_button->GetInteractable()) return;
    ForcePress();
    if (references.shadowImage) references.shadowImage->SetEnabled(false);
}

void UIPushButton::OnTouchRelease() {
    // Not tied to the interactable switch, so a key disabled while held still comes back up.
    ForceRelease();
    if (references.shadowImage) references.shadowImage->SetEnabled(true);
}

void UIPushButton::ForcePress() {
    if (references.buttonTransform) {
        references.buttonTransform->SetAnchoredPosition(references.downPosition);
    }
}

void UIPushButton::ForceRelease() {
    if (references.buttonTransform) {
        references.buttonTransform->SetAnchoredPosition(references.upPosition);
    }
}

void UIPushButton::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    OnTouchPress();
}

void UIPushButton::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    OnTouchRelease();
}
