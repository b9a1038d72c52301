/*
 * Shows unlocked skins in a panel that stays until it is closed, one after the other. Show appends
 * to a static queue, which the notification banner also fills during a round, and while a round
 * runs it does no more than that. CheckPending takes the front skin, fills the panel and slides it
 * in. Hide slides it out and then either calls CheckPending for the next skin or switches the
 * object off and rebuilds the skin list.
 */
#include "screens/skin_unlock_popup.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "game/game_manager.h"
#include "meta/achievement.h"
#include "meta/achievement_manager.h"
#include "meta/unlock_panel_slide.h"
#include "screens/ui_manager.h"
#include "ui/ui_tweens.h"

namespace {

// A missing game manager counts as no round, so Show then goes straight on to CheckPending.
bool IsRoundRunning() {
    GameManager* game = GameManager::instance.Get();
    return game && game->HasGameStarted();
}

// Prefers the achievement's rewardDescription and falls back to its general description when that
// is empty; a skin without an achievement gives an empty text.
std::string RewardText(const BallParameters& skin) {
    AchievementManager* achievements = AchievementManager::instance.Get();
    Achievement* achievement =
        achievements ? achievements->GetAchievementForSkin(skin.id) : nullptr;
    if (!achievement) return {};
    if (!achievement->rewardDescription.empty()) return achievement->rewardDescription;
    return achievement->GetDescription();
}

}  // namespace

void SkinUnlockPopup::Show(const BallParameters& parameters) {
    // The queue outlives the scene, so the skin behind this pointer has to stay valid across
    // reloads.
    pendingUnlockedSkins.push_back(&parameters);
    if (!IsRoundRunning()) CheckPending();
}

void SkinUnlockPopup::CheckPending() {
    if (pendingUnlockedSkins.empty() || isShowingPendingUnlockedSkin) return;
    GetGameObject().SetActive(true);
    isShowingPendingUnlockedSkin = true;
    const BallParameters* skin = pendingUnlockedSkins.front();
    pendingUnlockedSkins.erase(pendingUnlockedSkins.begin());

    if (engine::Image* image = references.ballImage.Get()) image->SetSprite(skin->uiImage);
    if (engine::Text* text = references.descriptionText.Get()) text->SetText(RewardText(*skin));

    unlock_panel_slide::SlideIn(*references.rectTransform, *references.fadeImage,
                                references.closeButton);
}

using unlock_panel_slide::kHiddenY;
using unlock_panel_slide::kSlideSeconds;

void SkinUnlockPopup::Hide() {
    // A second tap on the close control while the panel slides away must not start another
    // slide, which would carry the next pop-up off screen.
    if (!isShowingPendingUnlockedSkin) return;
    // Cleared before the slide starts, since CheckPending in the callback below returns at once
    // while it is set.
    isShowingPendingUnlockedSkin = false;
    if (engine::CanvasGroup* close = references.closeButton.Get()) close->SetInteractable(false);

    engine::RectTransform& panel = *references.rectTransform;
    unlock_panel_slide::Stop(panel, *references.fadeImage);
    engine::Handle<SkinUnlockPopup> self = this;
    // The dimming image is faded out only after the last skin; between two pop-ups just the panel
    // moves.
    if (pendingUnlockedSkins.empty()) {
        ui_tweens::Fade(*references.fadeImage, 0.0f, kSlideSeconds);
        ui_tweens::AnchorPosY(panel, kHiddenY, kSlideSeconds).OnComplete([self] {
            if (!self) return;
            self->GetGameObject().SetActive(false);
            UIManager* ui = UIManager::instance.Get();
            BallManager* balls = BallManager::Instance();
            // InitSkins sorts by the state at the time of the call, so this rebuild moves a newly
            // unlocked skin ahead of the locked ones and refreshes its tint.
            if (ui && balls) ui->InitSkins(balls->ballParameters);
        });
    } else {
        ui_tweens::AnchorPosY(panel, kHiddenY, kSlideSeconds).OnComplete([self] {
            if (self) self->CheckPending();
        });
    }
}
