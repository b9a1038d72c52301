/*
 * Moves a button's face and shadow between an up and a down pose, and swaps its colours when it is
 * enabled or disabled. Start derives the poses and captures the enabled colours, so it has to run
 * before ToggleInteractable: until then the stored colours are clear. Pointer events lead to
 * OnTouchPress and OnTouchRelease, which share the pressed flag with OnDisable.
 */
#include "ui/custom_button.h"

using engine::Color;
using engine::Vec2;

void CustomButton::Start() {
    EditorReferences& r = references;
    if (r.autoConfigUsingShadow && r.shadow && r.buttonTransform) {
        Vec2 position = r.buttonTransform->GetAnchoredPosition();
        Vec2 distance = r.shadow->GetEffectDistance();
        r.upPosition = position;
        // The face moves by the shadow's vertical offset while that offset drops to zero, so the
        // shadow's height on screen stays put. With y 20 and an offset of -8, the face goes down
        // to 12.
        r.downPosition = {position.x, position.y + distance.y};
        r.upShadow = distance;
        r.downShadow = {0.0f, 0.0f};
    }
    if (!r.ShadowImage) return;
    if (r.button) {
        if (engine::Image* image = r.button->GetImage()) _buttonColor = image->GetColor();
    }
    _shadowColor = r.ShadowImage->GetColor();
    // The first text stands for the whole list: enabling again gives every text this one colour.
    // The inside images work the same way.
    if (!r.Texts.empty() && r.Texts.front()) _textsColor = r.Texts.front()->GetColor();
    if (!r.InsideImages.empty() && r.InsideImages.front()) {
        _insideImagesColor = r.InsideImages.front()->GetColor();
    }
}

void CustomButton::OnTouchPress() {
    _isPressed = true;
    EditorReferences& r = references;
    // Only the button's own switch counts: a blocking canvas group above does not stop this.
    if (!r.button || !r.button->GetInteractable()) return;
    if (r.buttonTransform) r.buttonTransform->SetAnchoredPosition(r.downPosition);
    if (r.shadow) r.shadow->SetEffectDistance(r.downShadow);
}

void CustomButton::OnTouchRelease() {
    _isPressed = false;
    EditorReferences& r = references;
    if (r.buttonTransform) r.buttonTransform->SetAnchoredPosition(r.upPosition);
    if (r.shadow) r.shadow->SetEffectDistance(r.upShadow);
}

void CustomButton::ToggleInteractable(bool interactable) {
    EditorReferences& r = references;
    if (r.button) r.button->SetInteractable(interactable);
    // Without a shadow image no scheme was captured, so there is nothing to restore.
    if (!r.ShadowImage) return;
    Color buttonColor = interactable ? _buttonColor : r.DisabledColor;
    Color shadowColor = interactable ? _shadowColor : r.DisabledColorShadow;
    Color textsColor = interactable ? _textsColor : r.DisablesColorTexts;
    Color insideColor = interactable ? _insideImagesColor : r.DisabledColorInsideImages;
    if (r.button) {
        if (engine::Image* image = r.button->GetImage()) image->SetColor(buttonColor);
    }
    r.ShadowImage->SetColor(shadowColor);
    for (const auto& text : r.Texts) {
        if (text) text->SetColor(textsColor);
    }
    for (const auto& image : r.InsideImages) {
        if (image) image->SetColor(insideColor);
    }
}

void CustomButton::OnDisable() {
    // Hiding the button mid-press puts it back in the up pose, so it does not reappear pressed.
    if (_isPressed) OnTouchRelease();
}

void CustomButton::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    OnTouchPress();
}

void CustomButton::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    OnTouchRelease();
}
