/*
 * Fills and slides in the panel that tells how a skin is unlocked, with the progress of its
 * achievement if it has one. Show activates the object, sets the contents and then starts the
 * slide; Hide reverses the slide and deactivates the object at its end. Both first stop the
 * running moves, so either may interrupt the other. rectTransform and fadeImage are dereferenced
 * unchecked and must be set, while the other references may be empty.
 */
#include "meta/skin_unlock_description.h"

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
#include "ui/ui_tweens.h"

namespace {

constexpr float kHiddenY = -450.0f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kFadeAlpha = 0.3f;

// Plain below 1000, else "# ##0": a space before the last three digits.
std::string ProgressNumber(int32_t value) {
    std::string text = std::to_string(value);
    // One space at most is inserted: 12345 becomes "12 345", and 1234567 becomes "1234 567".
    if (value >= 1000) text.insert(text.size() - 3, " ");
    return text;
}

// A showing and a closing must not finish each other's work (the close control, the panel).
void StopMoves(const engine::RectTransform& panel, const engine::Image& fade) {
    ui_tweens::Kill(panel);
    ui_tweens::Kill(fade);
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
    // Without a manager or a matching achievement this is null, which leaves an empty description
    // and hides the progress.
    Achievement* achievement =
        achievements ? achievements->GetAchievementForSkin(parameters.id) : nullptr;
    engine::Text* description = references.descriptionText.Get();
    engine::Text* progressText = references.skinProgressionText.Get();
    engine::GameObject* progression = references.progression.Get();
    bool showProgress = achievement && achievement->hasProgression;
    if (description) description->SetText(achievement ? achievement->GetDescription() : "");
    if (showProgress) {
        // A state of 1500 with an objective of 3000 reads "1 500 / 3 000" and fills half the bar.
        int32_t state = achievement->GetRealCurrentState();
        int32_t objective = achievement->GetObjective();
        if (progressText) {
            progressText->SetText(ProgressNumber(state) + " / " + ProgressNumber(objective));
        }
        if (engine::Image* bar = references.progressionBar.Get()) {
            // A state past the objective (or an objective of 0) is simply a full bar.
            bar->SetFillAmount(
                objective > 0 ? static_cast<float>(state) / static_cast<float>(objective) : 1.0f);
        }
    } else if (progressText) {
        // Clears the text left by a skin shown earlier.
        progressText->SetText("");
    }
    if (progression) progression->SetActive(showProgress);

    engine::RectTransform& panel = *references.rectTransform;
    engine::Image& fade = *references.fadeImage;
    // Must precede the new moves: a closing still under way would deactivate the object at its
    // end.
    StopMoves(panel, fade);
    panel.SetAnchoredPosition({0.0f, kHiddenY});
    fade.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The callback holds a copy of the handle and tests it, since the control may be gone when the
    // fade ends.
    engine::Handle<engine::CanvasGroup> close = references.closeButton;
    ui_tweens::Fade(fade, kFadeAlpha, kSlideSeconds).OnComplete([close] {
        if (close) close->SetInteractable(true);
    });
    // OutBack carries the panel slightly past 0 before it settles.
    ui_tweens::AnchorPosY(panel, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutBack);
}

void SkinUnlockDescription::Hide() {
    StopMoves(*references.rectTransform, *references.fadeImage);
    // The control stays off until a later Show has finished its fade.
    if (engine::CanvasGroup* close = references.closeButton.Get()) close->SetInteractable(false);
    ui_tweens::Fade(*references.fadeImage, 0.0f, kSlideSeconds);
    engine::Handle<SkinUnlockDescription> self = this;
    ui_tweens::AnchorPosY(*references.rectTransform, kHiddenY, kSlideSeconds).OnComplete([self] {
        // Deactivating waits for the slide's end; done at once, it would hide the panel before it
        // had moved away.
        if (self) self->GetGameObject().SetActive(false);
    });
}
