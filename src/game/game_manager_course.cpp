// The course operations of the round controller, placed by its CoursePlacer, and its
// background effects.
#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/ball.h"
#include "game/ball_parameters.h"
#include "game/color_tweens.h"
#include "game/game_manager.h"

namespace {

// Time the walls, glow, camera background and banner take to return from the flash colour to the
// skin's own.
constexpr float kFlashSeconds = 1.5f;
constexpr const char* kBannerName = "BannerBackground(Clone)";

}  // namespace

BallAnchor* GameManager::AddAnchor(engine::Vec3 position) {
    return course_.AddAnchor(position);
}

void GameManager::AddNextHoop(float yPos) {
    course_.AddNextHoop(yPos);
}

void GameManager::AddNextHoop(engine::Vec3 position) {
    course_.AddNextHoop(position);
}

void GameManager::RepositionCamera(float yPos) {
    course_.RepositionCamera(yPos);
}

void GameManager::PlaceCloudsDownTo(float bottom, int32_t minStep, int32_t maxStep) {
    course_.PlaceCloudsDownTo(bottom, minStep, maxStep);
}

// Each target jumps to its perfect colour and then tweens back to the current skin's colour. The
// kill comes first because a tween left from an earlier flash would go on writing its own colours
// over the new one.
void GameManager::FlashBackground() {
    const BallParameters* b = CurrentParameters();
    // With no current skin there is no colour to return to, so nothing is flashed.
    if (!b) return;
    for (engine::SpriteRenderer* wall :
         {references.outerWallLeft.Get(), references.outerWallRight.Get()}) {
        if (!wall) continue;
        color_tweens::Kill(*wall);
        wall->SetColor(references.outerPerfect);
        color_tweens::To(*wall, b->outerWallColor, kFlashSeconds);
    }
    if (engine::SpriteRenderer* glow = references.innerGlow.Get()) {
        color_tweens::Kill(*glow);
        glow->SetColor(references.innerGlowPerfect);
        color_tweens::To(*glow, b->innerGlowColor, kFlashSeconds);
    }
    if (engine::Camera* camera = mainCamera.Get()) {
        color_tweens::Kill(*camera);
        camera->SetBackgroundColor(references.innerPerfect);
        color_tweens::To(*camera, b->innerWallColor, kFlashSeconds);
    }
    // This reads the cached handle without searching, so the banner joins the flash only once
    // CacheBannerImage has found it.
    if (engine::Image* banner = _brimbleBannerBackgroundImage.Get()) {
        color_tweens::Kill(*banner);
        banner->SetColor(references.outerPerfect);
        color_tweens::To(*banner, b->outerWallColor, kFlashSeconds);
    }
}

// One effect object serves every cut: it is moved to the new place and its animation restarted, so
// a second cut soon after the first takes the effect over.
void GameManager::ShowCutAt(engine::Vec3 pos, float rotation) {
    engine::Animator* effect = references.cutParticles.Get();
    if (!effect) return;
    engine::GameObject& object = effect->GetGameObject();
    object.SetActive(true);
    object.GetTransform().SetPosition(pos);
    object.GetTransform().SetRotation(rotation);
    effect->Play("CutAnim", 0, 0.0f);

    Ball* ball = currentBall.Get();
    const BallParameters* b = CurrentParameters();
    // A burning ball wins over the skin: its cut is black whatever the rope colour. White is the
    // fallback when no skin is known.
    engine::Color color = ball && ball->IsBurning() ? engine::Color::Black()
                          : b                       ? b->ropeColor
                                                    : engine::Color::White();
    cutSprites_.clear();
    object.GetComponentsInChildren(cutSprites_, true);
    for (engine::SpriteRenderer* sprite : cutSprites_) {
        // The previous cut's fade may still be waiting or running and would dim the fresh colour,
        // so it is killed before the colour is set. The new fade waits 0.1 s and lasts 0.2 s,
        // leaving the sprite transparent 0.3 s after the cut.
        color_tweens::Kill(*sprite);
        sprite->SetColor(color);
        color_tweens::Fade(*sprite, 0.0f, 0.2f).SetDelay(0.1f);
    }
}

// The scene is searched by name only while the handle is empty. A search that finds nothing leaves
// it empty, so the next call tries again.
void GameManager::CacheBannerImage() {
    if (_brimbleBannerBackgroundImage) return;
    engine::GameObject* banner = GetGameObject().GetScene().Find(kBannerName);
    if (!banner) return;
    _brimbleBannerBackgroundImage = banner->GetComponentInChildren<engine::Image>();
}

void GameManager::UpdateBrimbleBannerColor() {
    CacheBannerImage();
    engine::Image* banner = _brimbleBannerBackgroundImage.Get();
    const BallParameters* b = CurrentParameters();
    if (banner && b) banner->SetColor(b->outerWallColor);
}
