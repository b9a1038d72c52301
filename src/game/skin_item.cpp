/*
 * Handles a skin lying in the round as a pick-up: collecting it unlocks the skin, puts it in play
 * at once and saves it as the chosen one. SkinItemTemplate builds the object without a skin;
 * SetBallPrefab must supply one before PickUp can award anything. PickUp then passes the skin to
 * the game manager and the screens, either of which may be absent.
 */
#include "game/skin_item.h"

#include "engine/core/engine.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball_parameters.h"
#include "game/draw_orders.h"
#include "game/game_manager.h"
#include "game/player_switches.h"
#include "game/round_ui.h"
#include "ui/sounds.h"

void SkinItem::SetBallPrefab(const BallParameters& b) {
    // Keeps only the address, so the parameters must outlive this item.
    _parameters = &b;
    if (engine::SpriteRenderer* renderer = references.spriteRenderer.Get()) {
        renderer->SetSprite(b.uiImage);
    }
}

void SkinItem::PickUp() {
    // Comes first, so the item disappears even when it has no skin to give.
    GetGameObject().SetActive(false);
    const BallParameters* parameters = _parameters;
    if (!parameters) return;
    parameters->Unlock();
    if (player_switches::IsSoundEnabled()) {
        if (Sounds* sounds = Sounds::instance.Get()) sounds->jingle.Play();
    }
    GameManager* manager = GameManager::instance.Get();
    if (manager) manager->SwitchCurrentBall(*parameters);
    RoundUI* ui = RoundUI::Current();
    if (ui) ui->SelectSkin(parameters->id);
    // Kept for later rounds without going through the round controller's selection.
    engine::Engine::Get().GetPrefs().SetString("Skin", parameters->id);
    // Called after the skin is unlocked, in play and saved, so the manager sees the finished
    // change.
    if (manager) manager->OnNewSkinUnlocked();
    if (ui) {
        ui->ShowUnlocked(GetTransform().GetPosition(), parameters->bounceTextColor,
                         parameters->bounceTextShadowColor);
    }
}

namespace {

constexpr float kPickUpRadius = 0.5f;
constexpr float kPictureScale = 0.8f;
constexpr float kGlowScale = 1.8f;

}  // namespace

// The returned root has no picture until SetBallPrefab gives it one.
engine::GameObject* SkinItemTemplate(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* root = scene.CreateObject("SkinItem", parent);
    root->SetTag("SkinUnlock");
    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(kPickUpRadius);
    collider->SetTrigger(true);

    engine::GameObject* glow = scene.CreateObject("Glow", &root->GetTransform());
    glow->GetTransform().SetLocalScale({kGlowScale, kGlowScale, 1.0f});
    auto* glowSprite = glow->AddComponent<engine::SpriteRenderer>();
    glowSprite->SetSprite(engine::SpriteLibrary::Default().Get("soft_circle"));
    glowSprite->SetColor({1.0f, 0.95f, 0.6f, 0.8f});
    // One step below the picture, so the glow stays behind it.
    glowSprite->SetSortingOrder(draw_orders::kPickUp - 1);

    engine::GameObject* picture = scene.CreateObject("Picture", &root->GetTransform());
    picture->GetTransform().SetLocalScale({kPictureScale, kPictureScale, 1.0f});
    auto* pictureSprite = picture->AddComponent<engine::SpriteRenderer>();
    pictureSprite->SetSortingOrder(draw_orders::kPickUp);

    auto* item = root->AddComponent<SkinItem>();
    // Without this link SetBallPrefab would store the skin but show nothing.
    item->references.spriteRenderer = pictureSprite;
    return root;
}
