/*
 * Keeps the last number given and rewrites the label only when a different one arrives.
 */
#include "ui/ui_counter.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/tween_utils.h"

void UICounter::SetCounter(int32_t nb, bool withAnim) {
    if (nb == _counter) return;
    _counter = nb;
    if (engine::Text* text = _text.Get()) text->SetText(Prefix + std::to_string(nb));
    // A zero scale makes the bump settle at the current x scale.
    if (withAnim) TweenUtils::Bump(GetTransform(), nullptr, 0.0f, 0.0f);
}

void UICounter::Awake() {
    _text = GetComponent<engine::Text>();
}
