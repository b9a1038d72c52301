#pragma once

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Component;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

/// Tweens of UI elements on the engine's tween service. Each is targeted at the component it
/// animates (so Kill finds it) and dies with that component.
namespace ui_tweens {

/// The graphic's alpha, keeping its colour as it is at each step.
engine::Tween Fade(engine::Graphic& graphic, float alpha, float duration);
engine::Tween Fade(engine::CanvasGroup& group, float alpha, float duration);
engine::Tween Fill(engine::Image& image, float amount, float duration);
engine::Tween AnchorPosY(engine::RectTransform& rect, float y, float duration);

/// Stops every tween targeted at the component (by the calls above), without completion.
void Kill(const engine::Component& component);

}  // namespace ui_tweens
