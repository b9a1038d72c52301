/*
 * Copies the target label's text into the label on its own object.
 */
#include "ui/ui_text_thickness.h"

#include "engine/scene/game_object.h"

void UITextThickness::Awake() {
    src = GetComponent<engine::Text>();
}

void UITextThickness::Update() {
    if (target && src) src->SetText(target->GetText());
}
