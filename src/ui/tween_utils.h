#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class Renderer;
class Text;
class Transform;
class Tween;
}  // namespace engine

/// Reusable tween recipes on the engine's tween service, with its default ease. Stateless.
class TweenUtils {
public:
    /// A uniform scale bump of `transform` after `delay` seconds: to 1.2, 0.85 and 1 times
    /// `scaleInit` in three steps of 0.1 s (`scaleInit` 0: the current local x scale). A running
    /// `tween`, when given, is completed first and cleared.
    static void Bump(engine::Transform& transform, engine::Tween* tween, float scaleInit,
                     float delay);
    /// The same three steps towards `scaleInit` on each axis, at once.
    static void Bump(engine::Transform& transform, engine::Vec3 scaleInit);
    /// Counts from `valueFrom` to `valueTo` over 0.5 s, writing whole numbers into `text`. A
    /// running `tween`, when given, is completed first and cleared.
    static void SetTextDynamic(engine::Text& text, int valueTo, int valueFrom,
                               engine::Tween* tween);
    /// After `delay` seconds, tweens the renderer's own "_BaseColor" override from `valueFrom`
    /// to `valueTo` over `duration` seconds; the shared material is left untouched.
    static void SetRendererColor(engine::Renderer& rend, engine::Color valueTo,
                                 engine::Color valueFrom, float duration, float delay);
};
