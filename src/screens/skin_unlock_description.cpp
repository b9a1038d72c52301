/*
 * Fills and slides in the panel that tells how a skin is unlocked, and slides it out again. Show
 * switches the object on, writes picture, text and progress from the skin's achievement, then
 * starts the slide; Hide stops that slide, runs the reverse one and switches the object off when
 * it ends. References read through Get() may be unset, but rectTransform and fadeImage are
 * dereferenced directly and have to be set.
 */
#include "screens/skin_unlock_description.h"

#include <cstdint>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball_parameters.h"
#include "meta/achievement.h"
#include "meta/achievement_manager.h"
#include "meta/unlock_panel_slide.h"
#include "ui/ui_tweens.h"

namespace {

// Plain below 1000, else "# ##0": a space before the last three digits.
std::string ProgressNumber(int32_t value) {
    std::string text = std::to_string(value);
    // 1250 has four characters, so the space goes in at index 1: "1 250". A single space is
    // inserted whatever the length, so 1250000 reads "1250 000".
    if (value >= 1000) text.insert(text.size() - 3, " ");
    return text;
}

}  // namespace

void SkinUnlockDescription::Show(const BallParameters& parameters) {
    GetGameObject().SetActive(true);
    if (engine::Image* image = references.ballImage.Get()) {
        image->SetSprite(parameters.uiImage);
        image->SetColor(parameters.IsUnlocked() ? references.unlockedColor
                                                : references.lockedColor);
    }

    AchievementManager* achievements = AchievementManager::instance.Get();
    Achievement* achievement =
        achievements ? achievements->GetAchievementForSkin(parameters.id) : nullptr;
    engine::Text* description = references.descriptionText.Get();
    engine::Text* progressText = references.skinProgressionText.Get();
    engine::GameObject* progression = references.progression.Get();
    // False without a manager or a matching achievement too, which empties the progress text and
    // hides the group below.
    bool showProgress = achievement && achievement->hasProgression;
    if (description) description->SetText(achievement ? achievement->GetDescription() : "");
    if (showProgress) {
        int32_t state = achievement->GetRealCurrentState();
        int32_t objective = achievement->GetObjective();
        if (progressText) {
            progressText->SetText(ProgressNumber(state) + " / " + ProgressNumber(objective));
        }
        // 1250 of 5000 fills 0.25 of the bar; without the casts the integer division would give 0.
        if (engine::Image* bar = references.progressionBar.Get()) {
            // A state past the objective (or an objective of 0) is simply a full bar.
            bar->SetFillAmount(
                objective > 0 ? static_cast<float>(state) / static_cast<float>(objective) : 1.0f);
        }
    } else if (progressText) {
        progressText->SetText("");
    }
    // Set in both cases because the panel is reused and the previous skin may have left the group
    // in the other state.
    if (progression) progression->SetActive(showProgress);

    unlock_panel_slide::SlideIn(*references.rectTransform, *references.fadeImage,
                                references.closeButton);
}

using unlock_panel_slide::kHiddenY;
using unlock_panel_slide::kSlideSeconds;

void SkinUnlockDescription::Hide() {
    // Comes before the new tweens, so that a slide-in still under way does not pull the same panel
    // against them.
    unlock_panel_slide::Stop(*references.rectTransform, *references.fadeImage);
    if (engine::CanvasGroup* close = references.closeButton.Get()) close->SetInteractable(false);
    ui_tweens::Fade(*references.fadeImage, 0.0f, kSlideSeconds);
    // The callback runs after the slide, when the component may be gone, hence a tested handle
    // instead of a raw this.
    engine::Handle<SkinUnlockDescription> self = this;
    ui_tweens::AnchorPosY(*references.rectTransform, kHiddenY, kSlideSeconds).OnComplete([self] {
        if (self) self->GetGameObject().SetActive(false);
    });
}
