/*
 * Takes a reusable hoop through its cycle: a reset to the unpassed look, dressing with a skin's
 * sprites and colours, then the pass, which is scored and played out as tweens. The tweens of one
 * pass may outlive it, so the reset kills them before it writes resting values. The perfect flag
 * is raised by the reset, can be lost on a rim, and is read at the pass, where it decides both the
 * score and the outer wave. Each referenced part is tested before use, so a hoop without it just
 * skips that effect.
 */
#include "game/hoop.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/color_tweens.h"
#include "game/game_manager.h"
#include "game/scoring_rules.h"
#include "ui/color_utils.h"

namespace {

constexpr float kPassDuration = 0.3f;
constexpr float kOuterWaveFadeDelay = 0.3f;
constexpr float kOuterWaveFadeDuration = 0.3f;
constexpr float kOuterWaveGrowDuration = 0.5f;
constexpr float kOuterWaveScale = 2.0f;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ColorRing(const Hoop::EditorReferences& references, engine::Color color) {
    if (references.backSpriterenderer) references.backSpriterenderer->SetColor(color);
    if (references.frontSpriterenderer) references.frontSpriterenderer->SetColor(color);
}

// Alpha is forced to 1, so flags and sticks are opaque whatever alpha the given colour carries.
void ColorAll(const std::vector<engine::Handle<engine::SpriteRenderer>>& sprites,
              engine::Color color) {
    for (const auto& sprite : sprites) {
        if (sprite) sprite->SetColor(ColorUtils::SetAlpha(color, 1.0f));
    }
}

}  // namespace

void Hoop::ResetHoop(bool final) {
    isFinal = final;
    if (engine::GameObject* finalLook = references.finalState.Get()) {
        // The kill must come before the scale is written: a shrink still running from the last
        // pass would pull the look back towards 0.
        engine::tweens::KillTweens(finalLook->GetTransform());
        finalLook->GetTransform().SetLocalScale(engine::Vec3::One());
        finalLook->SetActive(final);
    }
    SetActive(references.finalFX, false);
    if (engine::GameObject* ring = references.normalState.Get()) {
        engine::tweens::KillTweens(ring->GetTransform());
        ring->GetTransform().SetLocalScale(engine::Vec3::One());
        ring->SetActive(true);
    }
    // The waves are only stopped and hidden here. Their colour and scale are set again at the
    // moment each one is shown.
    for (const auto* wave : {&references.innerWave, &references.outerWave}) {
        if (engine::SpriteRenderer* renderer = wave->Get()) {
            engine::tweens::KillTweens(renderer->GetTransform());
            color_tweens::Kill(*renderer);
            renderer->GetGameObject().SetActive(false);
        }
    }
    // White removes the black tint that a pass in a burning chain leaves on the ring.
    ColorRing(references, engine::Color::White());
    isPerfect = true;
    EnableTrigger(true);
}

void Hoop::SetSprites(std::shared_ptr<const engine::Sprite> backSprite,
                      std::shared_ptr<const engine::Sprite> frontSprite, engine::Color flagColor,
                      engine::Color flagStickColor) {
    if (references.backSpriterenderer) references.backSpriterenderer->SetSprite(backSprite);
    if (references.frontSpriterenderer) references.frontSpriterenderer->SetSprite(frontSprite);
    ColorAll(references.flagsStick, flagStickColor);
    ColorAll(references.flags, flagColor);
}

void Hoop::EnableTrigger(bool state) {
    if (engine::Collider* trigger = references.hoopTrigger.Get()) trigger->SetEnabled(state);
}

// Every call scores a point, so the caller must make it once per pass. The ring, inner wave and
// final look all shrink to nothing over the same 0.3 s.
void Hoop::OnHoopEnter(bool withBounce) {
    GameManager* manager = GameManager::instance.Get();
    if (manager) manager->AddScore(1, isPerfect, withBounce);
    // The pass's sound, haptics, counters and texts answer the scoring (RoundEvents).
    if (isPerfect) {
        ShowPerfect();
        // Read after AddScore, so the chain already counts this pass. Without a manager it stays
        // 0.
        int32_t chain = manager ? manager->chainPerfect : 0;
        if (chain >= scoring_rules::kBurnChain) ColorRing(references, engine::Color::Black());
    }
    if (engine::GameObject* ring = references.normalState.Get()) {
        engine::tweens::Scale(ring->GetTransform(), 0.0f, kPassDuration);
    }
    if (engine::SpriteRenderer* wave = references.innerWave.Get()) {
        wave->GetGameObject().SetActive(true);
        wave->SetColor(colorEffect);
        wave->GetTransform().SetLocalScale(engine::Vec3::One());
        engine::tweens::Scale(wave->GetTransform(), 0.0f, kPassDuration);
    }
    if (isFinal) {
        if (engine::GameObject* finalLook = references.finalState.Get()) {
            engine::tweens::Scale(finalLook->GetTransform(), 0.0f, kPassDuration);
        }
        // The effect object stays active after the pass; ResetHoop is what switches it off for the
        // next use.
        SetActive(references.finalFX, true);
    }
}

void Hoop::ShowPerfect() {
    engine::SpriteRenderer* wave = references.outerWave.Get();
    if (!wave) return;
    wave->GetGameObject().SetActive(true);
    wave->SetColor(colorEffect);
    // The wave keeps its full colour for 0.3 s, reaches twice its size at 0.5 s and is transparent
    // at 0.6 s, so the fade ends just after the growth.
    color_tweens::Fade(*wave, 0.0f, kOuterWaveFadeDuration).SetDelay(kOuterWaveFadeDelay);
    wave->GetTransform().SetLocalScale(engine::Vec3::One());
    engine::tweens::Scale(wave->GetTransform(), kOuterWaveScale, kOuterWaveGrowDuration);
}
