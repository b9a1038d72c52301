// The end of a round: the extra-life offer with its countdown, the game-over and level-success
// screens, the revive by rewarded advert and the leaderboard section with its bonus.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "game/ball.h"
#include "game/ball_parameters.h"
#include "game/game_manager.h"
#include "leaderboard/leaderboard.h"
#include "screens/ui_manager.h"
#include "screens/ui_manager_support.h"
#include "services/brimble.h"
#include "ui/routine_host.h"
#include "ui/text_thick.h"
#include "ui/ui_builder.h"
#include "util/saturating.h"

namespace {
using ui_support::CurrentSkin;
using ui_support::Features;
using ui_support::SetActive;
using ui_support::SetColor;

constexpr const char* kLeaderboardScoreKey = "LEADERBOARD_SCORE";
constexpr int32_t kLeaderboardBonusFactor = 5;

int32_t RoundScore() {
    GameManager* game = GameManager::instance.Get();
    return game ? game->Score() : 0;
}

void EndRound() {
    if (GameManager* game = GameManager::instance.Get()) game->GameOver();
}

}  // namespace

RoutineHost* UIManager::ExtraLifeHost() {
    engine::GameObject* panel = references.extraLifeObject.Get();
    if (!panel) return nullptr;
    auto* host = panel->GetComponent<RoutineHost>();
    return host ? host : panel->AddComponent<RoutineHost>();
}

void UIManager::ShowExtraLife() {
    floatingTexts_.Clear();
    SetActive(references.extraLifeDeclineObject, false);
    SetActive(references.extraLifeObject, true);
    if (RoutineHost* host = ExtraLifeHost()) {
        host->StartRoutine(ExtraLifeCountdown(), kExtraLifeRoutineTag);
    }
}

engine::Routine UIManager::ExtraLifeCountdown() {
    if (const BallParameters* skin = CurrentSkin()) {
        if (engine::Image* ball = references.extraLifeBallImage.Get()) {
            ball->SetSprite(skin->uiImage);
        }
        SetColor(references.extraLifeTimerBackgroundImage, skin->ropeColor);
    }
    float elapsed = 0.0f;
    engine::Image* ring = references.extraLifeTimerImage.Get();
    if (ring) ring->SetFillAmount(0.0f);
    co_await engine::NextFrame();
    for (;;) {
        elapsed += engine::Engine::Get().GetTime().GetDeltaTime();
        engine::GameObject* decline = references.extraLifeDeclineObject.Get();
        if (decline && !decline->IsActiveSelf() &&
            (Features().EnableAltRVNoLock || elapsed > kDeclineLockSeconds)) {
            decline->SetActive(true);
        }
        if (ring) ring->SetFillAmount(elapsed / kExtraLifeSeconds);
        if (elapsed >= kExtraLifeSeconds) {
            EndRound();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void UIManager::HideExtraLife() {
    SetActive(references.extraLifeObject, false);
}

void UIManager::CALLBACK_BUTTON_PlayExtraLifeRV() {
    // A second press would be refused by the services as "not available", which ends the round
    // under the advert the player is watching.
    if (Brimble::IsAdvertShowing()) return;
    // The ring stays where it is while the advert runs.
    if (RoutineHost* host = ExtraLifeHost()) host->StopRoutines(kExtraLifeRoutineTag);
    Brimble::ShowRewardedVideo(
        [](bool success) {
            GameManager* game = GameManager::instance.Get();
            if (!game) return;
            if (success) {
                game->Revive();
            } else {
                game->GameOver();
            }
        },
        "ExtraLife");
}

void UIManager::CALLBACK_BUTTON_DeclineExtraLife() {
    EndRound();
}

void UIManager::CALLBACK_BUTTON_PlayExtraLifeRVGameOver() {
    if (Brimble::IsAdvertShowing()) return;
    Brimble::ShowRewardedVideo(
        [](bool success) {
            GameManager* game = GameManager::instance.Get();
            if (!game) return;
            game->HasUsedExtraLife = true;
            if (success) {
                game->Revive();
            } else {
                game->GameOver();
            }
        },
        "ExtraLife_2");
}

namespace {

/// Colours a button face and gives its label and icon whichever of white and the dark ink reads
/// on it: skins' text colours run from pale to dark.
void SetFaceColor(const engine::Handle<engine::Image>& face, engine::Color color) {
    engine::Image* image = face.Get();
    if (!image) return;
    image->SetColor(color);
    auto linear = [](float c) {
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    float luminance =
        0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
    // Above this, the ink reaches 3:1 on the face, below it white does.
    engine::Color ink = luminance > 0.18f ? ui_build::kInk : engine::Color::White();
    std::vector<engine::Graphic*> marks;
    image->GetGameObject().GetComponentsInChildren(marks);
    for (engine::Graphic* mark : marks) {
        if (mark != image) mark->SetColor(ink);
    }
}

}  // namespace

void UIManager::GameOver() {
    floatingTexts_.Clear();
    if (ui_support::AlternatePlacement()) {
        SetActive(references.altExtraLifeButton, false);
        HideExtraLife();
    }
    SetActive(references.scoreBigText, false);
    SetActive(references.levelBasedUIObject, false);
    SetActive(references.gameUIObject, false);
    SetActive(references.gameOverUIObject, true);
    if (const BallParameters* skin = CurrentSkin()) {
        SetFaceColor(references.retryImage, skin->bounceTextColor);
        SetColor(references.retryShadowImage, skin->bounceTextShadowColor);
    }
    if (GameManager* game = GameManager::instance.Get()) {
        if (TextThick* score = references.gameOverScoreText.Get()) {
            score->SetText(std::to_string(game->Score()));
        }
        if (engine::Text* best = references.bestScoreText.Get()) {
            best->SetText("记录 " + std::to_string(game->BestScore()));
        }
    }
    if (Features().EnableLeaderboard) ShowLeaderboardSection(RoundScore());
}

void UIManager::HideGameOver() {
    if (Features().EnableAlternateUI) SetActive(references.scoreBigText, true);
    SetActive(references.levelBasedUIObject, Features().EnableLevelMode);
    SetActive(references.gameUIObject, true);
    SetActive(references.gameOverUIObject, false);
}

void UIManager::LevelSuccess(int32_t level) {
    floatingTexts_.Clear();
    HideExtraLife();
    if (engine::Text* caption = references.levelGameOverText.Get()) {
        caption->SetText("关卡 " + std::to_string(level) + " \n完成!");
    }
    SetActive(references.scoreBigText, false);
    SetActive(references.gameUIObject, false);
    SetActive(references.levelBasedUIObject, false);
    SetActive(references.levelSuccessUIObject, Features().EnableLevelMode);
    if (const BallParameters* skin = CurrentSkin()) {
        SetFaceColor(references.nextImage, skin->bounceTextColor);
        SetColor(references.nextShadowImage, skin->bounceTextShadowColor);
    }
    if (Features().EnableLeaderboard) ShowLeaderboardSection(RoundScore());
}

void UIManager::ShowLeaderboardSection(int32_t score) {
    if (engine::Text* points = references.leaderboardScoreText.Get()) {
        points->SetText("+" + std::to_string(score) + " pts");
    }
    if (engine::Text* bonus = references.rvLeaderboardText.Get()) {
        bonus->SetText("SCORE x5\n(+" +
                       std::to_string(SaturatingMultiply(kLeaderboardBonusFactor, score)) +
                       " pts)");
    }
    if (const BallParameters* skin = CurrentSkin()) {
        SetFaceColor(references.leaderboardImage, skin->bounceTextColor);
        if (engine::Shadow* shadow = references.leaderboardImageShadow.Get()) {
            shadow->SetEffectColor(skin->bounceTextShadowColor);
        }
        SetFaceColor(references.leaderboardBackground, skin->bounceTextShadowColor);
    }
    SetActive(references.rvLeaderboardButton, Brimble::IsRewardedVideoAvailable());
    // Every screen of the scene counts from the value the scene started with, so a revive's
    // second screen replaces the first one's round instead of adding to it.
    const int32_t cumulated = SaturatingAdd(_leaderboardScore, score);
    if (Leaderboard* board = references.leaderboard.Get()) {
        board->Show(_leaderboardScore, cumulated, nullptr);
    }
    engine::Engine::Get().GetPrefs().SetInt(kLeaderboardScoreKey, cumulated);
}

void UIManager::CALLBACK_BUTTON_PlayLeaderboardRV() {
    if (Brimble::IsAdvertShowing()) return;
    engine::Handle<UIManager> self = this;
    Brimble::ShowRewardedVideo(
        [self](bool success) {
            if (UIManager* ui = self.Get()) ui->OnRVLeaderboard(success);
        },
        "Leaderboard");
}

void UIManager::OnRVLeaderboard(bool success) {
    if (!success) return;
    if (Leaderboard* board = references.leaderboard.Get()) {
        board->Restart(_leaderboardScore,
                       SaturatingAdd(_leaderboardScore,
                                     SaturatingMultiply(kLeaderboardBonusFactor, RoundScore())));
    }
}
