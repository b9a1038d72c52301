/*
 * Switches between the screens that end a round and fills them with the score and the current
 * skin's colours. The extra-life countdown and the decline button finish the round through
 * GameManager, while the advert buttons hand over a callback that revives, ends the round or
 * raises the leaderboard bonus. Widgets are reached through ui_.references and tested for null, so
 * a missing one is skipped. Both end screens share ShowLeaderboardSection, which counts from
 * ui_._leaderboardScore and leaves that value unchanged.
 */
#include "screens/end_round_screens.h"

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
#include "screens/floating_texts.h"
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

// ShowExtraLife and PlayExtraLifeRV both come here, so the countdown is started and stopped on the
// same component. The result is null only when the panel itself is gone.
RoutineHost* EndRoundScreens::ExtraLifeHost() {
    engine::GameObject* panel = ui_.references.extraLifeObject.Get();
    if (!panel) return nullptr;
    auto* host = panel->GetComponent<RoutineHost>();
    return host ? host : panel->AddComponent<RoutineHost>();
}

void EndRoundScreens::ShowExtraLife() {
    floatingTexts_.Clear();
    // The decline button starts hidden on each offer; the countdown reveals it later.
    SetActive(ui_.references.extraLifeDeclineObject, false);
    SetActive(ui_.references.extraLifeObject, true);
    if (RoutineHost* host = ExtraLifeHost()) {
        // The tag is what lets PlayExtraLifeRV stop this routine.
        host->StartRoutine(ExtraLifeCountdown(), UIManager::kExtraLifeRoutineTag);
    }
}

engine::Routine EndRoundScreens::ExtraLifeCountdown() {
    if (const BallParameters* skin = CurrentSkin()) {
        if (engine::Image* ball = ui_.references.extraLifeBallImage.Get()) {
            ball->SetSprite(skin->uiImage);
        }
        SetColor(ui_.references.extraLifeTimerBackgroundImage, skin->ropeColor);
    }
    float elapsed = 0.0f;
    engine::Image* ring = ui_.references.extraLifeTimerImage.Get();
    if (ring) ring->SetFillAmount(0.0f);
    // Shows the empty ring for a frame before time starts to count.
    co_await engine::NextFrame();
    for (;;) {
        elapsed += engine::Engine::Get().GetTime().GetDeltaTime();
        // With EnableAltRVNoLock the button appears on the first pass; otherwise it waits until
        // kDeclineLockSeconds have passed. The IsActiveSelf test makes the activation happen once
        // per offer.
        engine::GameObject* decline = ui_.references.extraLifeDeclineObject.Get();
        if (decline && !decline->IsActiveSelf() &&
            (Features().EnableAltRVNoLock || elapsed > UIManager::kDeclineLockSeconds)) {
            decline->SetActive(true);
        }
        // The ring fills with the share of time spent, reaching 0.5 halfway through
        // kExtraLifeSeconds.
        if (ring) ring->SetFillAmount(elapsed / UIManager::kExtraLifeSeconds);
        if (elapsed >= UIManager::kExtraLifeSeconds) {
            EndRound();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void EndRoundScreens::HideExtraLife() {
    SetActive(ui_.references.extraLifeObject, false);
}

void EndRoundScreens::PlayExtraLifeRV() {
    // A second press would be refused by the services as "not available", which ends the round
    // under the advert the player is watching.
    if (Brimble::IsAdvertShowing()) return;
    // The ring stays where it is while the advert runs.
    if (RoutineHost* host = ExtraLifeHost()) host->StopRoutines(UIManager::kExtraLifeRoutineTag);
    // The callback captures nothing and looks the game up when it runs, so it does nothing if the
    // game has gone by then. A failed advert has to end the round here because the countdown that
    // would have done so was stopped above.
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

// Takes the same path as a countdown that runs out.
void EndRoundScreens::DeclineExtraLife() {
    EndRound();
}

// Unlike PlayExtraLifeRV, this has no countdown to stop.
void EndRoundScreens::PlayExtraLifeRVGameOver() {
    if (Brimble::IsAdvertShowing()) return;
    Brimble::ShowRewardedVideo(
        [](bool success) {
            GameManager* game = GameManager::instance.Get();
            if (!game) return;
            // Set before the outcome is handled, so both Revive and GameOver run with the extra
            // life already marked as used.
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
    // Undoes the sRGB curve, because the luminance weights below apply to linear light. The
    // weights add up to 1, so a grey of 0.5 gives about 0.21 and gets the dark ink, while a grey
    // of 0.4 gives about 0.13 and gets white.
    auto linear = [](float c) {
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    float luminance =
        0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
    // Above this, the ink reaches 3:1 on the face, below it white does.
    engine::Color ink = luminance > 0.18f ? ui_build::kInk : engine::Color::White();
    std::vector<engine::Graphic*> marks;
    image->GetGameObject().GetComponentsInChildren(marks);
    // The search can return the face itself, and recolouring it would overwrite the colour just
    // set.
    for (engine::Graphic* mark : marks) {
        if (mark != image) mark->SetColor(ink);
    }
}

}  // namespace

void EndRoundScreens::GameOver() {
    floatingTexts_.Clear();
    if (ui_support::AlternatePlacement()) {
        SetActive(ui_.references.altExtraLifeButton, false);
        HideExtraLife();
    }
    SetActive(ui_.references.scoreBigText, false);
    SetActive(ui_.references.levelBasedUIObject, false);
    SetActive(ui_.references.gameUIObject, false);
    SetActive(ui_.references.gameOverUIObject, true);
    // Without a skin the retry button keeps its present colours.
    if (const BallParameters* skin = CurrentSkin()) {
        SetFaceColor(ui_.references.retryImage, skin->bounceTextColor);
        SetColor(ui_.references.retryShadowImage, skin->bounceTextShadowColor);
    }
    if (GameManager* game = GameManager::instance.Get()) {
        if (TextThick* score = ui_.references.gameOverScoreText.Get()) {
            score->SetText(std::to_string(game->Score()));
        }
        if (engine::Text* best = ui_.references.bestScoreText.Get()) {
            best->SetText("记录 " + std::to_string(game->BestScore()));
        }
    }
    if (Features().EnableLeaderboard) ShowLeaderboardSection(RoundScore());
}

// Not a plain reversal of GameOver: the big score returns only with the alternate UI, and the
// level display only in level mode.
void EndRoundScreens::HideGameOver() {
    if (Features().EnableAlternateUI) SetActive(ui_.references.scoreBigText, true);
    SetActive(ui_.references.levelBasedUIObject, Features().EnableLevelMode);
    SetActive(ui_.references.gameUIObject, true);
    SetActive(ui_.references.gameOverUIObject, false);
}

void EndRoundScreens::LevelSuccess(int32_t level) {
    floatingTexts_.Clear();
    HideExtraLife();
    if (engine::Text* caption = ui_.references.levelGameOverText.Get()) {
        caption->SetText("关卡 " + std::to_string(level) + " \n完成!");
    }
    SetActive(ui_.references.scoreBigText, false);
    SetActive(ui_.references.gameUIObject, false);
    SetActive(ui_.references.levelBasedUIObject, false);
    // Outside level mode this keeps the success screen hidden, although the game UI has been
    // switched off above.
    SetActive(ui_.references.levelSuccessUIObject, Features().EnableLevelMode);
    if (const BallParameters* skin = CurrentSkin()) {
        SetFaceColor(ui_.references.nextImage, skin->bounceTextColor);
        SetColor(ui_.references.nextShadowImage, skin->bounceTextShadowColor);
    }
    if (Features().EnableLeaderboard) ShowLeaderboardSection(RoundScore());
}

void EndRoundScreens::ShowLeaderboardSection(int32_t score) {
    if (engine::Text* points = ui_.references.leaderboardScoreText.Get()) {
        points->SetText("+" + std::to_string(score) + " pts");
    }
    if (engine::Text* bonus = ui_.references.rvLeaderboardText.Get()) {
        // Uses the same saturating product as OnRVLeaderboard, so the label promises what the
        // bonus pays: a score of 12 shows +60.
        bonus->SetText("SCORE x5\n(+" +
                       std::to_string(SaturatingMultiply(kLeaderboardBonusFactor, score)) +
                       " pts)");
    }
    if (const BallParameters* skin = CurrentSkin()) {
        SetFaceColor(ui_.references.leaderboardImage, skin->bounceTextColor);
        if (engine::Shadow* shadow = ui_.references.leaderboardImageShadow.Get()) {
            shadow->SetEffectColor(skin->bounceTextShadowColor);
        }
        // The points text sits under this background, so the call also picks a readable ink for
        // it.
        SetFaceColor(ui_.references.leaderboardBackground, skin->bounceTextShadowColor);
    }
    // Availability is read once, when the section opens.
    SetActive(ui_.references.rvLeaderboardButton, Brimble::IsRewardedVideoAvailable());
    // Every screen of the scene counts from the value the scene started with, so a revive's
    // second screen replaces the first one's round instead of adding to it.
    const int32_t cumulated = SaturatingAdd(ui_._leaderboardScore, score);
    // With a starting value of 100, a round of 30 counts up to 130; if a revive takes that round
    // to 45, the second screen counts from 100 to 145.
    if (Leaderboard* board = ui_.references.leaderboard.Get()) {
        board->Show(ui_._leaderboardScore, cumulated, nullptr);
    }
    // Saved even when there is no leaderboard widget to show it.
    engine::Engine::Get().GetPrefs().SetInt(kLeaderboardScoreKey, cumulated);
}

void EndRoundScreens::PlayLeaderboardRV() {
    if (Brimble::IsAdvertShowing()) return;
    // A handle is captured instead of this because the advert may outlast the screen; Get then
    // returns null and the result is dropped.
    engine::Handle<UIManager> self = &ui_;
    Brimble::ShowRewardedVideo(
        [self](bool success) {
            if (UIManager* ui = self.Get()) ui->OnRVLeaderboard(success);
        },
        "Leaderboard");
}

void EndRoundScreens::OnRVLeaderboard(bool success) {
    if (!success) return;
    if (Leaderboard* board = ui_.references.leaderboard.Get()) {
        // Counts again from the same starting value with five times the round in place of one: 100
        // and a round of 30 end at 250, not at 280.
        board->Restart(ui_._leaderboardScore,
                       SaturatingAdd(ui_._leaderboardScore,
                                     SaturatingMultiply(kLeaderboardBonusFactor, RoundScore())));
    }
}
