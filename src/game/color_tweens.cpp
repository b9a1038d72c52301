/*
 * Wraps the engine's tween service for colours. Each tween reads its start value through a getter,
 * writes every step through a setter, and is tagged with the address and life token of the object
 * it changes. Kill uses that same address to find the tweens again, so a caller can stop a running
 * fade before setting a colour directly.
 */
#include "game/color_tweens.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"

namespace color_tweens {
namespace {

engine::TweenManager& Tweens() {
    return engine::Engine::Get().GetTweens();
}

}  // namespace

engine::Tween To(engine::SpriteRenderer& renderer, engine::Color to, float duration) {
    // The lambdas keep this raw pointer beyond the call; the life token given to SetTarget is what
    // ties the tween to the renderer's lifetime.
    engine::SpriteRenderer* target = &renderer;
    return Tweens()
        .To([target] { return target->GetColor(); },
            [target](engine::Color c) { target->SetColor(c); }, to, duration)
        .SetTarget(target, target->GetLifeToken());
}

engine::Tween To(engine::Graphic& graphic, engine::Color to, float duration) {
    engine::Graphic* target = &graphic;
    return Tweens()
        .To([target] { return target->GetColor(); },
            [target](engine::Color c) { target->SetColor(c); }, to, duration)
        .SetTarget(target, target->GetLifeToken());
}

engine::Tween To(engine::Camera& camera, engine::Color to, float duration) {
    engine::Camera* target = &camera;
    return Tweens()
        .To([target] { return target->GetBackgroundColor(); },
            [target](engine::Color c) { target->SetBackgroundColor(c); }, to, duration)
        .SetTarget(target, target->GetLifeToken());
}

// The setter takes the renderer's present colour at each step and replaces just its alpha, so red,
// green and blue set by other code during the fade are kept.
engine::Tween Fade(engine::SpriteRenderer& renderer, float alpha, float duration) {
    engine::SpriteRenderer* target = &renderer;
    return Tweens()
        .To([target] { return target->GetColor().a; },
            [target](float a) { target->SetColor(target->GetColor().WithAlpha(a)); }, alpha,
            duration)
        .SetTarget(target, target->GetLifeToken());
}

void Kill(engine::SpriteRenderer& renderer) {
    Tweens().KillTarget(&renderer);
}

void Kill(engine::Graphic& graphic) {
    Tweens().KillTarget(&graphic);
}

void Kill(engine::Camera& camera) {
    Tweens().KillTarget(&camera);
}

}  // namespace color_tweens
