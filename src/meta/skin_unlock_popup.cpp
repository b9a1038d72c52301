/*
 * Announces unlocked skins one at a time from a first-in, first-out queue. Show queues a skin and,
 * unless a round is running, calls CheckPending, which displays the front one if none is up. Hide
 * slides the panel away, and the end of that slide either shows the next skin or deactivates the
 * object. With two skins queued, the first Hide leads to the second skin and the second Hide ends
 * the sequence.
 */
#include "meta/skin_unlock_popup.h"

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
#include "ui/ui_manager.h"
#include "ui/ui_tweens.h"

namespace {

// Without a GameManager no round counts as running, so pop-ups appear at once.
bool IsRoundRunning() {
    GameManager* game = GameManager::instance.Get();
    return game && game->HasGameStarted();
}

// Prefers the achievement's reward text and falls back on its description; a skin without an
// achievement gets empty text.
std::string RewardText(const BallParameters& skin) {
    AchievementManager* achievements = AchievementManager::instance.Get();
    Achievement* achievement =
        achievements ? achievements->GetAchievementForSkin(skin.id) : nullptr;
    if (!achievement) return {};
    if (!achievement->rewardDescription.empty()) return achievement->rewardDescription;
    return achievement->GetDescription();
}

// A closing stops the showing's fade, whose end would make the close control work again.
void StopMoves(const engine::RectTransform& panel, const engine::Image& fade) {
    ui_tweens::Kill(panel);
    ui_tweens::Kill(fade);
}

}  // namespace

void SkinUnlockPopup::Show(const BallParameters& parameters) {
    // Only the address is queued, so the parameters must outlive their wait.
    pendingUnlockedSkins.push_back(&parameters);
    // During a round the skin just waits; a later CheckPending call has to bring it up.
    if (!IsRoundRunning()) CheckPending();
}

void SkinUnlockPopup::CheckPending() {
    if (pendingUnlockedSkins.empty() || isShowingPendingUnlockedSkin) return;
    GetGameObject().SetActive(true);
    isShowingPendingUnlockedSkin = true;
    const BallParameters* skin = pendingUnlockedSkins.front();
    // Removed as soon as it is taken, so Hide's test of the queue sees only the skins still to
    // come.
    pendingUnlockedSkins.erase(pendingUnlockedSkins.begin());

    if (engine::Image* image = references.ballImage.Get()) image->SetSprite(skin->uiImage);
    if (engine::Text* text = references.descriptionText.Get()) text->SetText(RewardText(*skin));

    engine::RectTransform& panel = *references.rectTransform;
    engine::Image& fade = *references.fadeImage;
    StopMoves(panel, fade);
    panel.SetAnchoredPosition({0.0f, kHiddenY});
    fade.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::Handle<engine::CanvasGroup> close = references.closeButton;
    ui_tweens::Fade(fade, kFadeAlpha, kSlideSeconds).OnComplete([close] {
        if (close) close->SetInteractable(true);
    });
    ui_tweens::AnchorPosY(panel, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutBack);
}

void SkinUnlockPopup::Hide() {
    // A second tap on the close control while the panel slides away must not start another
    // slide, which would carry the next pop-up off screen.
    if (!isShowingPendingUnlockedSkin) return;
    // Cleared before the slide so that CheckPending at its end gets past its guard. A Show during
    // the slide gets past it too, and then its StopMoves drops this slide along with its
    // completion.
    isShowingPendingUnlockedSkin = false;
    if (engine::CanvasGroup* close = references.closeButton.Get()) close->SetInteractable(false);

    engine::RectTransform& panel = *references.rectTransform;
    StopMoves(panel, *references.fadeImage);
    engine::Handle<SkinUnlockPopup> self = this;
    if (pendingUnlockedSkins.empty()) {
        ui_tweens::Fade(*references.fadeImage, 0.0f, kSlideSeconds);
        ui_tweens::AnchorPosY(panel, kHiddenY, kSlideSeconds).OnComplete([self] {
            if (!self) return;
            self->GetGameObject().SetActive(false);
            UIManager* ui = UIManager::instance.Get();
            BallManager* balls = BallManager::Instance();
            // Runs after the last pop-up only, handing the current ball list to the UI.
            if (ui && balls) ui->InitSkins(balls->ballParameters);
        });
    } else {
        // The fade is left dark between two pop-ups, and the object stays active for the next one.
        ui_tweens::AnchorPosY(panel, kHiddenY, kSlideSeconds).OnComplete([self] {
            if (self) self->CheckPending();
        });
    }
}
