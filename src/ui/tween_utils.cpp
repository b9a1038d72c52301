/*
 * Starts short tweens for scale, label numbers and renderer colour on the engine's tween service.
 * Each one is targeted at the object it animates, together with that object's life token, because
 * its callbacks reach the object through a plain pointer or reference. Counted and blended values
 * sit in shared pointers captured by the callbacks, so they outlive the call that started the
 * tween.
 */
#include "ui/tween_utils.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"

namespace {

constexpr float kBumpStep = 0.1f;
constexpr float kCountDuration = 0.5f;
constexpr std::string_view kBaseColorProperty = "_BaseColor";

void FinishAndClear(engine::Tween* tween) {
    if (!tween) return;
    tween->Complete();
    *tween = engine::Tween();
}

// The steps run one after another, 0.3 s in all: a scale of 2 goes to 2.4, then 1.7, then back to
// 2. The last step uses the unscaled vector, so repeated bumps do not drift.
void BumpSteps(engine::Sequence sequence, engine::Transform& transform, engine::Vec3 scale) {
    sequence.Append(engine::tweens::Scale(transform, scale * 1.2f, kBumpStep))
        .Append(engine::tweens::Scale(transform, scale * 0.85f, kBumpStep))
        .Append(engine::tweens::Scale(transform, scale, kBumpStep));
}

engine::Sequence TargetedSequence(engine::Transform& transform) {
    return engine::Engine::Get().GetTweens().NewSequence().SetTarget(
        &transform, transform.GetGameObject().GetLifeToken());
}

}  // namespace

void TweenUtils::Bump(engine::Transform& transform, engine::Tween* tween, float scaleInit,
                      float delay) {
    // Must come before the scale is read below, so that a zero scaleInit is not taken from a tween
    // still in progress.
    FinishAndClear(tween);
    // Only x is read and used for all three axes: a local scale of (2, 1, 1) ends as (2, 2, 2).
    if (scaleInit == 0.0f) scaleInit = transform.GetLocalScale().x;
    engine::Sequence sequence = TargetedSequence(transform);
    sequence.AppendInterval(delay);
    BumpSteps(sequence, transform, engine::Vec3(scaleInit, scaleInit, scaleInit));
}

void TweenUtils::Bump(engine::Transform& transform, engine::Vec3 scaleInit) {
    BumpSteps(TargetedSequence(transform), transform, scaleInit);
}

void TweenUtils::SetTextDynamic(engine::Text& text, int valueTo, int valueFrom,
                                engine::Tween* tween) {
    FinishAndClear(tween);
    // The counted value lives with the tween: nothing else reads it.
    auto value = std::make_shared<int>(valueFrom);
    engine::Text* label = &text;
    // The getter reads the captured value, so counting starts at valueFrom whatever the label
    // shows.
    engine::Engine::Get()
        .GetTweens()
        .To([value] { return *value; }, [value](int v) { *value = v; }, valueTo, kCountDuration)
        .SetTarget(label, label->GetLifeToken())
        .OnUpdate([value, label] { label->SetText(std::to_string(*value)); });
}

void TweenUtils::SetRendererColor(engine::Renderer& rend, engine::Color valueTo,
                                  engine::Color valueFrom, float duration, float delay) {
    auto value = std::make_shared<engine::Color>(valueFrom);
    engine::Renderer* renderer = &rend;
    engine::Engine::Get()
        .GetTweens()
        .To([value] { return *value; },
            [value, renderer](engine::Color c) {
                *value = c;
                engine::MaterialPropertyBlock block;
                // The current block is read first so that the renderer's other overrides are
                // written back along with the new colour.
                renderer->GetPropertyBlock(block);
                block.SetColor(kBaseColorProperty, c);
                renderer->SetPropertyBlock(block);
            },
            valueTo, duration)
        .SetDelay(delay)
        .SetTarget(renderer, renderer->GetLifeToken());
}
