/*
 * Writes the score, best score, level and next-skin progress into the labels and images that the
 * UI manager's references point to, skipping a label or image whose reference is empty. Both score
 * displays get the new text whichever of them is visible, since HomeScreen::StartGame chooses
 * between them. The one value kept here is the last score shown, which tells a gain from a reset.
 */
#include "screens/heads_up_display.h"

#include <algorithm>
#include <string>

#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ball_parameters.h"
#include "screens/ui_manager.h"
#include "screens/ui_manager_support.h"
#include "ui/color_utils.h"
#include "ui/text_thick.h"
#include "ui/ui_builder.h"
#include "ui/ui_tweens.h"

namespace {

constexpr float kLevelFillSeconds = 0.25f;
constexpr float kScoreBumpScale = 1.35f;
constexpr float kScoreBumpSeconds = 0.3f;
// The alternate UI's world score is a background element: as faint as a 3:1 contrast allows.
constexpr float kWorldScoreAlpha = 0.35f;
constexpr double kWorldScoreContrast = 3.1;

using ui_support::SetActive;

}  // namespace

void HeadsUpDisplay::FitWorldScoreInk(const BallParameters& skin) {
    engine::TextMesh* big = ui_.references.scoreBigText.Get();
    if (!big) return;
    engine::Color area = skin.innerWallColor.WithAlpha(1.0f);
    // The glow's alpha says how strongly it covers the area, so the blend is the colour seen where
    // the glow is drawn.
    engine::Color glow = engine::Color::Lerp(area, skin.innerGlowColor, skin.innerGlowColor.a);
    const engine::Color behind[] = {area, glow.WithAlpha(1.0f)};
    auto weakest = [&](engine::Color ink) {
        // 21 is the highest contrast ratio there is, black on white, so it is a neutral start for
        // the minimum.
        double ratio = 21.0;
        for (const engine::Color& back : behind) {
            engine::Color seen = engine::Color::Lerp(back, ink, ink.a).WithAlpha(1.0f);
            ratio = std::min(ratio, ColorUtils::ContrastRatio(seen, back));
        }
        return ratio;
    };
    // The inks are compared by their worse background before any fading; a tie goes to white.
    engine::Color ink = weakest(engine::Color::White()) >= weakest(ui_build::kInk)
                            ? engine::Color::White()
                            : ui_build::kInk;
    float alpha = kWorldScoreAlpha;
    // Alpha climbs from 0.35 in steps of 0.05 until the worse background passes. If none does, the
    // loop ends near 1 and the ink is drawn opaque; the clamp below removes any overshoot from the
    // additions.
    while (alpha < 1.0f && weakest(ink.WithAlpha(alpha)) < kWorldScoreContrast)
        alpha += 0.05f;
    big->SetColor(ink.WithAlpha(std::min(alpha, 1.0f)));
}

void HeadsUpDisplay::SetBestScore(int32_t s) {
    // The round controller passes its best score.
    std::string text = std::to_string(s);
    if (engine::Text* label = ui_.references.bestScoreTextGame.Get()) label->SetText(text);
    if (TextThick* center = ui_.references.bestScoreCenterText.Get()) center->SetText(text);
}

void HeadsUpDisplay::SetNextSkinProgression(float f) {
    if (engine::Image* image = ui_.references.nextSkinImage.Get()) image->SetFillAmount(f);
}

void HeadsUpDisplay::SetLevelText(int32_t level) {
    if (engine::Text* home = ui_.references.homeLevelText.Get()) {
        home->SetText("关卡 " + std::to_string(level));
    }
    if (engine::Text* current = ui_.references.levelBasedText.Get()) {
        current->SetText(std::to_string(level));
    }
    if (engine::Text* next = ui_.references.levelBasedNextText.Get()) {
        next->SetText(std::to_string(level + 1));
    }
    // The new level starts empty; the bar runs back to zero over the usual fill time.
    SetLevelProgression(0.0f);
}

void HeadsUpDisplay::SetLevelProgression(float f) {
    if (engine::Image* image = ui_.references.levelBasedImage.Get()) {
        ui_tweens::Fill(*image, f, kLevelFillSeconds);
    }
}

void HeadsUpDisplay::SetScore(int32_t s) {
    std::string text = std::to_string(s);
    // Compared before shownScore_ is overwritten. A reset to 0 or a repeated score changes the
    // text without a bump.
    bool gained = s > shownScore_;
    shownScore_ = s;
    if (TextThick* score = ui_.references.scoreText.Get()) {
        score->SetText(text);
        // Each pass bumps the score: it swells and settles back.
        if (gained) {
            engine::Transform& transform = score->GetTransform();
            // A bump still running would keep writing the scale, so it is stopped before the new
            // one starts from the full swell.
            engine::tweens::KillTweens(transform);
            transform.SetLocalScale(engine::Vec3(kScoreBumpScale, kScoreBumpScale, 1.0f));
            engine::tweens::Scale(transform, engine::Vec3::One(), kScoreBumpSeconds)
                .SetEase(engine::Ease::OutBack);
        }
    }
    if (engine::TextMesh* big = ui_.references.scoreBigText.Get()) big->SetText(text);
}

void HeadsUpDisplay::ShowScore() {
    SetActive(ui_.references.bestScoreCenterObject, false);
    SetActive(ui_.references.gameUIObject, true);
}
