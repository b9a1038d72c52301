/*
 * Controls a round from setup to its end. Awake reads saved progress, Start sets up the display
 * and calls GameInit, which builds the ball and the opening course, and GameStart marks the
 * beginning of play. AddScore then handles each pass, while LevelSuccess and GameOver both lead to
 * OnGameOver, which offers a revive or closes the round. Skin changes recolour what is already
 * placed, and later elements take the skin from CurrentParameters. Progress is kept in Prefs, so
 * it outlives the scene reload between rounds.
 */
#include "game/game_manager.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "data/achievement_keys.h"
#include "data/feature_settings.h"
#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/background_cloud.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/ball_manager.h"
#include "game/ball_parameters.h"
#include "game/ball_skin.h"
#include "game/color_tweens.h"
#include "game/hoop.h"
#include "game/round_events.h"
#include "game/round_ui.h"
#include "game/scoring_rules.h"
#include "meta/achievement_manager.h"
#include "meta/ball_rope_achievement.h"
#include "meta/daily_connection_checker.h"
#include "services/brimble.h"
#include "util/saturating.h"

namespace {

constexpr const char* kBestKey = "Best";
constexpr const char* kLevelKey = "LevelLD";
constexpr const char* kLevelScoreKey = "LEVEL_SCORE";
constexpr const char* kProgressionKey = "Progression";
constexpr const char* kSkinKey = "Skin";
constexpr const char* kDefaultSkin = "default";
constexpr float kLevelSuccessDelay = 1.35f;

engine::Prefs& Prefs() {
    return engine::Engine::Get().GetPrefs();
}

const FeatureSettings& Features() {
    return FeatureSettings::Current();
}

RoundUI* UI() {
    return RoundUI::Current();
}

// Converts before dividing, since integer division would turn 3 of 4 into 0. The whole must not be
// zero.
float Fraction(int32_t part, int32_t whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// The level label of a finished game in the default flow.
std::string LevelLabel(int32_t level, int32_t levelLD, bool revive) {
    std::string label;
    if (Features().EnableLevelMode) {
        char text[32];
        std::snprintf(text, sizeof text, "Level_%02d", static_cast<int>(levelLD - 1));
        label = text;
    } else {
        label = std::to_string(level);
    }
    return revive ? label + "_Revive" : label;
}

/// The achievement manager when counters may be written: the feature is on and one exists.
AchievementManager* Counters() {
    if (!Features().EnableAchievements) return nullptr;
    return AchievementManager::instance.Get();
}

}  // namespace

Ball* GameManager::CurrentBall() const {
    return currentBall.Get();
}

const BallParameters* GameManager::CurrentParameters() const {
    Ball* ball = currentBall.Get();
    return ball ? ball->CurrentParameters() : nullptr;
}

void GameManager::Awake() {
    instance = this;
    // The callback is static and outlives this object, so it looks up the instance when called
    // instead of capturing this; with no round alive it does nothing.
    BallRopeAchievement::onSkinEarned = [](const BallParameters* ball) {
        if (GameManager* round = instance.Get()) round->UnlockSkinWithAchievement(ball);
    };
    mainCamera = engine::Camera::GetMain();
    bestScore = Prefs().GetInt(kBestKey, 0);
    unlockedSkins = 0;
    for (const BallParameters* b : BallManager::Instance()->ballParameters) {
        // Skins earned by achievements are left out, so earning one doesn't raise the price of the
        // next skin, which is based on this count.
        if (b->IsUnlocked() && !b->IsUnlockableByAchievement()) ++unlockedSkins;
    }
    _level = unlockedSkins;
    _levelLD = Prefs().GetInt(kLevelKey, 1);
}

void GameManager::Start() {
    RoundUI* ui = UI();
    if (ui) {
        ui->ResizeGameForRatio(0.5625f);
        ui->InitSkins(BallManager::Instance()->ballParameters);
        ui->SetBestScore(bestScore);
    }
    // The price has to be known before the progress bar is set, as it is the divisor of the
    // fraction.
    nextSkinCountdown = GetPrice(unlockedSkins);
    currentSkinCountdown = Prefs().GetInt(kProgressionKey, 0);
    if (ui) ui->SetNextSkinProgression(Fraction(currentSkinCountdown, nextSkinCountdown));
    GameInit();
    if (Features().EnableAchievements) {
        if (AchievementManager* counters = AchievementManager::instance.Get()) {
            counters->ResetTemporaryData();
        }
        if (DailyConnectionChecker* checker = DailyConnectionChecker::Instance()) {
            checker->CheckDailyConnection();
            checker->UpdateLastTimeAsNow();
        }
    }
}

// Builds everything with the default skin first and applies the saved one near the end through
// SelectSkin, which also recolours the hoop, anchor and clouds placed here. A saved id that is no
// longer in the catalogue therefore leaves a complete default round.
void GameManager::GameInit() {
    BallManager* balls = BallManager::Instance();
    const BallParameters* b = balls->GetBallWithId(kDefaultSkin);
    if (!b) {
        engine::log::Error("GameManager: the ball catalogue has no \"default\" skin");
        return;
    }
    RoundUI* ui = UI();
    if (ui) ui->SelectSkin(kDefaultSkin);

    engine::Transform& start = references.startPosition->GetTransform();
    currentBall = balls->InstantiateBall(start.GetPosition(), start.GetRotation());
    currentBall->SetParameters(*b);

    ApplySkinColors(*b);
    CacheBannerImage();
    if (engine::Image* banner = _brimbleBannerBackgroundImage.Get()) {
        banner->SetColor(b->outerWallColor);
    }
    if (ui) {
        if (engine::Image* next = ui->NextSkinImage()) {
            next->SetColor(b->perfectTextColor);
        }
    }

    // Level 1 gives 8, so in level mode its ninth hoop is final. With the length cap, the value
    // stays at 12 from level 5 on.
    _hoopCountMax = SaturatingAdd(_levelLD, 7);
    if (Features().EnableLevelCapLength) _hoopCountMax = std::min(_hoopCountMax, 12);

    AddAnchor(start.GetPosition())->AddFirstTarget(*currentBall);

    // Raised around the first hoop to keep a pick-up away from it, even if saved progress already
    // covers the price; lowered again so that a later hoop can carry one.
    skinSpawn = true;
    AddNextHoop(references.startHoopPosition->GetTransform().GetPosition());
    skinSpawn = false;

    // A restarted round goes straight to play, without the title, the ball's shadow or the home
    // screen.
    if (restart) {
        if (engine::GameObject* title = references.title.Get()) title->SetActive(false);
        if (BallSkin* skin = currentBall->CurrentSkin()) {
            if (engine::GameObject* shadow = skin->shadow.Get()) shadow->SetActive(false);
        }
    } else if (ui) {
        ui->ShowHomeUI();
        ui->CheckPendingUnlockedSkins();
    }

    chainPerfect = scoring_rules::kNoChain;
    // LevelSuccess stores the score here and a failed round resets it to 0, so points add up over
    // completed levels.
    score = Prefs().GetInt(kLevelScoreKey, 0);
    if (ui) {
        ui->SetScore(score);
        if (score > 0) ui->ShowScore();
    }

    float firstHoopY = references.startHoopPosition->GetTransform().GetPosition().y;
    PlaceCloudsDownTo(firstHoopY - 20.0f, 6, 12);

    SelectSkin(Prefs().GetString(kSkinKey, kDefaultSkin));
    if (ui && Features().EnableLevelMode) ui->SetLevelText(_levelLD);
}

void GameManager::GameStart() {
    Brimble::OnGameStarted(std::to_string(_level), std::nullopt, std::nullopt);
    if (Ball* ball = currentBall.Get()) {
        if (BallSkin* skin = ball->CurrentSkin()) {
            if (engine::GameObject* shadow = skin->shadow.Get()) {
                if (auto* sprite = shadow->GetComponent<engine::SpriteRenderer>()) {
                    color_tweens::Fade(*sprite, 0.0f, 1.0f);
                }
            }
        }
    }
    if (RoundUI* ui = UI()) ui->StartGame();
    hasGameStarted = true;
    // The course placer measures the time to the ninth hoop from this moment.
    startTime = engine::Engine::Get().GetTime().GetTime();
}

// Turns one hoop pass into points, ball effects and saved skin progress, then reports it. The
// chain is updated first, so the effects below react to the length that includes this pass.
void GameManager::AddScore(int32_t s, bool isPerfect, bool withBounce) {
    scoring_rules::Pass scored = scoring_rules::ScorePass(s, chainPerfect, isPerfect, withBounce);
    chainPerfect = scored.chain;
    if (!isPerfect) {
        currentBall->StopBurn();
    } else if (chainPerfect >= scoring_rules::kBurnChain) {
        // Runs again for each further perfect pass at or beyond the burn length, whereas smoke
        // starts only at its exact length.
        FlashBackground();
        currentBall->Burn();
    } else if (chainPerfect == scoring_rules::kSmokeChain) {
        currentBall->Smoke();
    }

    // Saturating sums stop at the integer limit; a plain addition could overflow there, which is
    // undefined for signed values.
    score = SaturatingAdd(score, scored.points);
    currentSkinCountdown = SaturatingAdd(currentSkinCountdown, scored.points);
    Prefs().SetInt(kProgressionKey, currentSkinCountdown);

    // Filled in after all totals are updated, so receivers see the score and chain with this pass
    // included.
    HoopPass pass;
    pass.ballPosition = currentBall->GetTransform().GetPosition();
    pass.skin = CurrentParameters();
    pass.isPerfect = isPerfect;
    pass.withBounce = withBounce;
    pass.points = scored.points;
    pass.chain = chainPerfect;
    pass.score = score;
    // Can exceed 1, because progress keeps growing until a skin is unlocked: 60 points towards a
    // price of 50 give 1.2.
    pass.skinProgress = Fraction(currentSkinCountdown, nextSkinCountdown);
    RoundEvents::Pass(pass);
}

void GameManager::LevelSuccess() {
    if (_levelComplete) return;
    // Set at once, not after the delay, so that a ball falling out in the meantime can't turn the
    // success into a game over, and a second call can't advance the level twice.
    _levelComplete = true;
    _levelLD = SaturatingAdd(_levelLD, 1);
    // Saved before the delayed ending, so leaving the game during the wait doesn't lose the level.
    Prefs().SetInt(kLevelKey, _levelLD);
    if (RoundUI* ui = UI()) ui->SetLevelProgression(1.0f);
    Prefs().SetInt(kLevelScoreKey, score);
    Invoke([this] { OnGameOver(); }, kLevelSuccessDelay);
}

void GameManager::GameOver() {
    if (_levelComplete) return;
    PlayerData::Instance().SaveData();
    OnGameOver();
}

// Ends the round in one of two flows, chosen by feature switches. The first may return early with
// a revive offer and needs another call to finish; the default one closes immediately and puts the
// offer on the end screen.
void GameManager::OnGameOver() {
    if (_gameover) return;
    if (score == 0) {
        // Nothing to show or report: the next round starts at once.
        GetGameObject().GetScene().ReloadAtEndOfFrame();
        return;
    }
    RoundUI* ui = UI();
    if (Features().EnableAlternateRVPlacement || Features().EnableLeaderboard) {
        // The revive is offered before the end screen; the round waits for the offer's end.
        if (!_levelComplete && !HasUsedExtraLife && Brimble::IsRewardedVideoAvailable()) {
            // Marked as used when the offer is shown, not when it is accepted, so the next call
            // passes this branch and closes the round.
            HasUsedExtraLife = true;
            if (ui) ui->ShowExtraLife();
            return;
        }
        // This flow ends the round for good.
        _gameover = true;
        CloseRound();
        Brimble::OnGameFinished(true, static_cast<float>(score), std::to_string(_level),
                                std::nullopt, std::nullopt);
        Brimble::ShowInterstitial(nullptr, false, "GameOver");
        return;
    }
    // The default flow offers the revive on the end screen and may close the round again
    // after it.
    if (ui) {
        if (engine::GameObject* revive = ui->AltExtraLifeButton()) {
            // After a failure the button needs an unused extra life; after a completed level it
            // depends only on a video being available.
            revive->SetActive((_levelComplete || !HasUsedExtraLife) &&
                              Brimble::IsRewardedVideoAvailable());
        }
    }
    CloseRound();
    Brimble::OnGameFinished(true, static_cast<float>(score),
                            LevelLabel(_level, _levelLD, HasUsedExtraLife), std::nullopt,
                            std::nullopt);
    if (!HasUsedExtraLife) Brimble::ShowInterstitial(nullptr, false, "GameOver");
}

// Saves the best score, hides the course, shows the matching end screen and updates the
// achievement counters.
void GameManager::CloseRound() {
    closed_ = true;
    if (score > bestScore) {
        bestScore = score;
        Prefs().SetInt(kBestKey, score);
    }
    // The elements are hidden but stay in the list, which lets Revive bring the same course back.
    for (const engine::Handle<engine::GameObject>& element : currentGameElements) {
        if (engine::GameObject* object = element.Get()) object->SetActive(false);
    }
    RoundUI* ui = UI();
    if (_levelComplete) {
        // LevelSuccess has already moved on to the next level: after finishing level 4 the field
        // holds 5, and 4 is shown.
        if (ui) ui->LevelSuccess(_levelLD - 1);
    } else {
        if (ui) ui->GameOver();
        Prefs().SetInt(kLevelScoreKey, 0);
    }
    if (AchievementManager* counters = Counters()) {
        counters->SetTemporaryData(AchievementKeys::GameEndScore, score);
        counters->IncrementPersistentData(AchievementKeys::GamePlayed, 1);
    }
}

// Puts the ball back on the last anchor with the course as it was. The score is kept, but the
// perfect chain starts over.
void GameManager::Revive() {
    HasUsedExtraLife = true;
    closed_ = false;
    for (const engine::Handle<engine::GameObject>& element : currentGameElements) {
        if (engine::GameObject* object = element.Get()) object->SetActive(true);
    }
    chainPerfect = scoring_rules::kNoChain;
    Ball* ball = currentBall.Get();
    BallAnchor* anchor = _lastAnchor.Get();
    if (!ball || !anchor) return;
    ball->StopBurn();
    // The ball is moved before it is attached, so the anchor receives it at its own position.
    ball->GetTransform().SetPosition(anchor->GetTransform().GetPosition());
    // Without this the trail would draw a streak from where the ball fell up to the anchor.
    if (engine::TrailRenderer* trail = ball->references.trail.Get()) trail->Clear();
    anchor->AddTarget(*ball);
    if (RoundUI* ui = UI()) {
        ui->HideExtraLife();
        ui->HideGameOver();
    }
}

// Choosing the current skin again or an unknown id changes nothing, and nothing is saved in either
// case.
void GameManager::SelectSkin(const std::string& id) {
    if (id == selectedSkin) return;
    const BallParameters* b = BallManager::Instance()->GetBallWithId(id);
    if (!b) return;
    selectedSkin = id;
    if (RoundUI* ui = UI()) ui->SelectSkin(id);
    Prefs().SetString(kSkinKey, id);
    SwitchCurrentBall(*b);
}

void GameManager::SwitchCurrentBall(const BallParameters& b) {
    currentBall->SetParameters(b);
    ApplySkinColors(b);
    if (engine::Image* banner = _brimbleBannerBackgroundImage.Get()) {
        // A colour tween still running would overwrite the new colour at its next step, so it is
        // stopped first; ApplySkinColors does the same for walls, glow and camera.
        color_tweens::Kill(*banner);
        banner->SetColor(b.outerWallColor);
    }
    if (RoundUI* ui = UI()) {
        if (engine::Image* next = ui->NextSkinImage()) {
            next->SetColor(b.perfectTextColor);
        }
        if (engine::Image* level = ui->LevelBasedImage()) {
            level->SetColor(b.perfectTextColor);
        }
    }
    // Covers elements already placed, with the tag deciding which parts of the skin apply. Skin
    // pick-ups match none of these tags and keep their look.
    for (const engine::Handle<engine::GameObject>& element : currentGameElements) {
        engine::GameObject* object = element.Get();
        if (!object) continue;
        if (object->CompareTag("Anchor")) {
            if (auto* anchor = object->GetComponent<BallAnchor>()) {
                if (engine::SpriteRenderer* point = anchor->references.point.Get()) {
                    point->GetTransform().SetLocalScale(
                        engine::Vec3(b.anchorScale, b.anchorScale, b.anchorScale));
                }
                anchor->SetSprite(b.anchorSprite);
                anchor->SetColor(b.anchorColor, b.ropeColor);
            }
        } else if (object->CompareTag("Hoop")) {
            if (auto* hoop = object->GetComponent<Hoop>()) {
                hoop->SetSprites(b.hoopBackSprite, b.hoopFrontSprite, b.trailNormalColor,
                                 b.ropeColor);
                hoop->colorEffect = b.hoopColorEffect;
            }
        } else if (object->CompareTag("BackgroundCloud")) {
            if (auto* cloud = object->GetComponent<BackgroundCloud>()) cloud->SetRandomSprite(b);
        }
    }
}

// Shared by the initial setup and later skin changes. Scene references that are missing are
// skipped, so a scene without a glow or a wall still gets the other colours.
void GameManager::ApplySkinColors(const BallParameters& b) {
    for (engine::SpriteRenderer* wall :
         {references.outerWallLeft.Get(), references.outerWallRight.Get()}) {
        if (!wall) continue;
        color_tweens::Kill(*wall);
        wall->SetColor(b.outerWallColor);
    }
    if (engine::SpriteRenderer* glow = references.innerGlow.Get()) {
        color_tweens::Kill(*glow);
        glow->SetColor(b.innerGlowColor);
    }
    if (engine::Camera* camera = mainCamera.Get()) {
        color_tweens::Kill(*camera);
        camera->SetBackgroundColor(b.innerWallColor);
    }
    if (RoundUI* ui = UI()) ui->FitWorldScoreInk(b);
}

void GameManager::UnlockSkinWithAchievement(const BallParameters* ball) {
    if (!ball) return;
    ball->Unlock();
    RoundUI* ui = UI();
    if (!ui) return;
    // During play the unlock is shown as a notification; before the start it gets a pop-up.
    if (hasGameStarted) {
        ui->ShowUnlockSkinNotification(*ball);
    } else {
        ui->ShowUnlockSkinPopUp(*ball);
    }
}

// Starts progress towards the next skin at zero, so points beyond the old price are not carried
// over: 60 of 50 leaves 0, not 10. The count rises before the price is taken, because the new
// price depends on it.
void GameManager::OnNewSkinUnlocked() {
    currentSkinCountdown = 0;
    unlockedSkins += 1;
    Prefs().SetInt(kProgressionKey, 0);
    nextSkinCountdown = GetPrice(unlockedSkins);
    if (RoundUI* ui = UI()) ui->SetNextSkinProgression(0.0f);
}

// Here level means the number of unlocked skins, not the level being played.
int32_t GameManager::GetPrice(int32_t level) const {
    return scoring_rules::Price(level, Features().EnableAlternateUnlockSkinCurve);
}
