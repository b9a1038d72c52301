/*
 * Announces unlocked skins during a round, one banner at a time. Show puts the skin in two queues,
 * the pop-up's static one and this component's own. CheckPending takes the front of its own queue,
 * fills the banner and starts a sequence of growing, holding and Hide, which shrinks the banner
 * and then either switches the object off or calls CheckPending again. The showing flag is set
 * from CheckPending until Hide begins, and in that span further CheckPending calls return at once.
 */
#include "screens/skin_unlock_notification.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball_parameters.h"
#include "game/game_manager.h"
#include "meta/achievement.h"
#include "meta/achievement_manager.h"
#include "screens/skin_unlock_popup.h"
#include "ui/ui_tweens.h"

namespace {

// Reads y and z at the call and passes them back as targets, so only the width changes.
engine::Tween ScaleX(engine::Transform& transform, float x, float duration) {
    engine::Vec3 scale = transform.GetLocalScale();
    return engine::tweens::Scale(transform, engine::Vec3(x, scale.y, scale.z), duration);
}

}  // namespace

void SkinUnlockNotification::Show(const BallParameters& parameters) {
    GameManager* game = GameManager::instance.Get();
    if (!game || !game->HasGameStarted()) return;
    // The pop-up waits for the next home screen.
    SkinUnlockPopup::pendingUnlockedSkins.push_back(&parameters);
    // Both queues hold pointers, not copies, so the skin must outlive them; the pop-up's queue is
    // static and lasts across scene reloads.
    pendingUnlockedSkins.push_back(&parameters);
    CheckPending();
}

void SkinUnlockNotification::CheckPending() {
    if (pendingUnlockedSkins.empty() || isShowingPendingUnlockedSkin) return;
    GetGameObject().SetActive(true);
    isShowingPendingUnlockedSkin = true;
    const BallParameters* skin = pendingUnlockedSkins.front();
    // Removed at once, so that the empty test in Hide counts only the skins still waiting.
    pendingUnlockedSkins.erase(pendingUnlockedSkins.begin());

    if (engine::Image* image = references.ballImage.Get()) image->SetSprite(skin->uiImage);
    if (engine::Text* text = references.descriptionText.Get()) {
        AchievementManager* achievements = AchievementManager::instance.Get();
        Achievement* achievement =
            achievements ? achievements->GetAchievementForSkin(skin->id) : nullptr;
        text->SetText(achievement ? achievement->GetDescription() : std::string());
    }
    if (engine::CanvasGroup* group = references.canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        ui_tweens::Fade(*group, 1.0f, kGrowSeconds);
    }

    engine::Transform& banner = references.rectTransform->GetTransform();
    engine::Vec3 scale = banner.GetLocalScale();
    // Every banner starts from zero width, whatever scale the last one left.
    banner.SetLocalScale(engine::Vec3(0.0f, scale.y, scale.z));
    engine::Handle<SkinUnlockNotification> self = this;
    // Hide is reached 0.3 + 2.0 = 2.3 s after the start, and its own shrinking adds another 0.3 s.
    engine::Engine::Get()
        .GetTweens()
        .NewSequence()
        .Append(ScaleX(banner, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(kHoldSeconds)
        .AppendCallback([self] {
            if (self) self->Hide();
        })
        .SetTarget(&banner, GetGameObject().GetLifeToken());
}

void SkinUnlockNotification::Hide() {
    // Has to be cleared before the shrink ends, because CheckPending, called from the callback,
    // returns at once while it is set.
    isShowingPendingUnlockedSkin = false;
    engine::Transform& banner = references.rectTransform->GetTransform();
    engine::Handle<SkinUnlockNotification> self = this;
    // The alpha fades only with the last banner. With more skins waiting the object stays active,
    // and CheckPending resets alpha and width for the next one.
    if (pendingUnlockedSkins.empty()) {
        if (engine::CanvasGroup* group = references.canvasGroup.Get()) {
            ui_tweens::Fade(*group, 0.0f, kGrowSeconds);
        }
        ScaleX(banner, 0.0f, kGrowSeconds).OnComplete([self] {
            if (self) self->GetGameObject().SetActive(false);
        });
    } else {
        ScaleX(banner, 0.0f, kGrowSeconds).OnComplete([self] {
            if (self) self->CheckPending();
        });
    }
}
