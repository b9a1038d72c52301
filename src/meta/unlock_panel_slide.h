#pragma once

#include "engine/scene/handle.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

/// How the unlock panels come and go: up from below the screen over a darkening fade, and back.
namespace unlock_panel_slide {

/// The panel's anchored y while it is away.
inline constexpr float kHiddenY = -450.0f;
inline constexpr float kSlideSeconds = 0.3f;
/// The fade's alpha while the panel is up.
inline constexpr float kFadeAlpha = 0.3f;

/// Stops a slide under way, without completion: a showing and a closing must not finish each
/// other's work (the close control, the panel).
void Stop(const engine::RectTransform& panel, const engine::Image& fade);
/// Puts the panel away with a clear fade and slides it up; the close control works again once
/// the fade has darkened.
void SlideIn(engine::RectTransform& panel, engine::Image& fade,
             engine::Handle<engine::CanvasGroup> close);

}  // namespace unlock_panel_slide
