#pragma once

#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class Graphic;
class SpriteRenderer;
}  // namespace engine

/// Colour tweens of the course's renderers on the engine's tween service. Each is targeted at
/// its renderer (so KillColorTweens stops it) and dies with it.
namespace color_tweens {

engine::Tween To(engine::SpriteRenderer& renderer, engine::Color to, float duration);
engine::Tween To(engine::Graphic& graphic, engine::Color to, float duration);
/// The camera's background colour.
engine::Tween To(engine::Camera& camera, engine::Color to, float duration);
/// Tweens only the alpha, keeping the colour as it is at each step.
engine::Tween Fade(engine::SpriteRenderer& renderer, float alpha, float duration);

void Kill(engine::SpriteRenderer& renderer);
void Kill(engine::Graphic& graphic);
void Kill(engine::Camera& camera);

}  // namespace color_tweens
