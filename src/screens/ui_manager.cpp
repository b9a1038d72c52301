/*
 * Joins the round to the screens: calls arrive through the RoundUI interface or from buttons, and
 * many are simply passed to the member object that does the work. Handled here are hoop passes,
 * the fit of camera and top bar to the screen, the flash, the camera shake and the scene reload.
 * Awake has to run first, as it publishes the instance, starts listening for passes and sets which
 * objects are visible. Refitting to a changed screen begins only once ResizeGameForRatio has
 * supplied a ratio.
 */
#include "screens/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball.h"
#include "game/ball_parameters.h"
#include "game/game_manager.h"
#include "game/round_events.h"
#include "game/scoring_rules.h"
#include "screens/ui_manager_support.h"
#include "services/brimble.h"
#include "ui/text_thick.h"
#include "ui/ui_tweens.h"

namespace {

constexpr const char* kLeaderboardScoreKey = "LEADERBOARD_SCORE";
constexpr float kNarrowOrthographicSize = 12.0f;
// The least of the side walls that a narrow screen shows, in world units.
constexpr float kMinVisibleWall = 0.8f;
constexpr engine::Vec2 kNarrowTopBarPosition{0.0f, -30.0f};
constexpr float kFlashSeconds = 1.0f;

using ui_support::Features;
using ui_support::SetActive;

/// From the view's middle to the inner edge of the nearer side wall, in world units.
float PlayAreaHalfWidth(const engine::Camera& camera) {
    // Used only when there is no game manager or neither wall exists; the first corner measured
    // replaces it instead of being compared with it.
    float half = 4.5f;
    GameManager* game = GameManager::instance.Get();
    if (!game) return half;
    float middle = camera.GetTransform().GetPosition().x;
    bool any = false;
    for (engine::SpriteRenderer* wall :
         {game->references.outerWallLeft.Get(), game->references.outerWallRight.Get()}) {
        if (!wall) continue;
        engine::Vec2 corners[4];
        wall->GetWorldCorners(corners);
        // The nearest corner is on the inner edge, so the corner order does not matter. With the
        // middle at 0 and walls from -5.5 to -4.5 and from 4.5 to 5.5, the result is 4.5.
        for (const engine::Vec2& corner : corners) {
            float distance = std::abs(corner.x - middle);
            half = any ? std::min(half, distance) : distance;
            any = true;
        }
    }
    return half;
}

}  // namespace

engine::Image* UIManager::NextSkinImage() const {
    return references.nextSkinImage.Get();
}

engine::Image* UIManager::LevelBasedImage() const {
    return references.levelBasedImage.Get();
}

engine::GameObject* UIManager::AltExtraLifeButton() const {
    return references.altExtraLifeButton.Get();
}

void UIManager::Awake() {
    instance = this;
    // The function reads instance when it is called, so after a reload it finds the new manager,
    // whose Awake has overwritten instance, and no stale pointer is kept.
    RoundUI::SetSource([]() -> RoundUI* { return instance.Get(); });
    engine::Handle<UIManager> self = this;
    // The this pointer is the key under which OnDestroy removes the listener again, so both calls
    // have to pass the same one.
    RoundEvents::ListenPass(this, [self](const HoopPass& pass) {
        if (self) self->ShowPass(pass);
    });
    SetActive(references.homeUIObject, false);
    SetActive(references.gameUIObject, false);
    SetActive(references.gameOverUIObject, false);
    SetActive(references.levelSuccessUIObject, false);
    SetActive(references.skinUIObject, false);
    mainCamera = engine::Camera::GetMain();
    _leaderboardScore = engine::Engine::Get().GetPrefs().GetInt(kLeaderboardScoreKey, 0);
    SetActive(references.bestScoreCenterObject, true);
    SetActive(references.bestScoreSideObject, false);
    SetActive(references.levelBasedUIObject, false);
}

void UIManager::OnDestroy() {
    RoundEvents::StopListening(this);
}

void UIManager::ShowPass(const HoopPass& pass) {
    // The text colours come from the skin, so a perfect pass without a skin updates only score and
    // progress, like an ordinary one.
    if (pass.isPerfect && pass.skin) {
        ShowPerfect(pass.ballPosition, pass.chain, pass.skin->perfectTextColor,
                    pass.skin->perfectTextShadowColor);
        // A burning chain flashes the background instead.
        if (pass.chain < scoring_rules::kBurnChain) Flash(pass.skin->perfectTextColor);
    }
    SetScore(pass.score);
    SetNextSkinProgression(pass.skinProgress);
}

void UIManager::Start() {
    SetActive(references.homeLevelText, Features().EnableLevelMode);
}

void UIManager::ResizeGameForRatio(float ratio) {
    _fitRatio = ratio;
    if (engine::Camera* camera = references.mainCamera.Get()) {
        // Has to be read before FitToScreen overwrites the camera's size. Later fits start from
        // this stored value and not from the fitted camera, so repeated resizing does not add up.
        _sceneOrthographicSize = camera->GetOrthographicSize();
    }
    FitToScreen();
}

void UIManager::Update() {
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    // _fitRatio is 0 until ResizeGameForRatio runs, which keeps this from applying a scene size
    // that has not been read yet. Afterwards a change of width or height causes one fit, because
    // FitToScreen records the new size.
    if (_fitRatio > 0.0f && (screen.width != _fittedWidth || screen.height != _fittedHeight)) {
        FitToScreen();
    }
}

void UIManager::FitToScreen() {
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    // Recorded before the early return, so a screen of size 0 is not tried again each frame; the
    // next real size differs from it and triggers a fit.
    _fittedWidth = screen.width;
    _fittedHeight = screen.height;
    if (screen.width <= 0 || screen.height <= 0) return;
    float screenRatio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    bool narrow = screenRatio < _fitRatio;
    if (engine::Camera* camera = references.mainCamera.Get()) {
        float size = _sceneOrthographicSize;
        if (narrow) {
            // Half the view's width must reach past the play area by kMinVisibleWall.
            float needed = (PlayAreaHalfWidth(*camera) + kMinVisibleWall) / screenRatio;
            // The orthographic size is half the view's height, hence the division of a half width
            // by width / height. With a half width of 4.5, a ratio of 0.46 needs 5.3 / 0.46, about
            // 11.5, so 12 holds; a ratio of 0.4 needs 13.25, which wins.
            size = std::max(kNarrowOrthographicSize, needed);
        }
        camera->SetOrthographicSize(size);
    }
    if (engine::RectTransform* top = references.gameTopUI.Get()) {
        // The zero position matters when a narrow screen becomes wide: it takes back the shift of
        // 30.
        top->SetAnchoredPosition(narrow ? kNarrowTopBarPosition : engine::Vec2{});
    }
}

// SkinUnlockPopup calls this as well when its last pop-up has closed, so entries can be replaced
// at that point and pointers to them should not be kept.
void UIManager::InitSkins(const std::vector<const BallParameters*>& prefabs) {
    skinsScreen_.InitSkins(prefabs);
}

void UIManager::SelectSkin(const std::string& id) {
    skinsScreen_.SelectSkin(id);
}

void UIManager::SetBestScore(int32_t s) {
    hud_.SetBestScore(s);
}

void UIManager::SetNextSkinProgression(float f) {
    hud_.SetNextSkinProgression(f);
}

void UIManager::SetLevelText(int32_t level) {
    hud_.SetLevelText(level);
}

void UIManager::SetLevelProgression(float f) {
    hud_.SetLevelProgression(f);
}

void UIManager::ShowHomeUI() {
    homeScreen_.Show();
}

void UIManager::CheckPendingUnlockedSkins() {
    skinsScreen_.CheckPendingUnlockedSkins();
}

void UIManager::SetScore(int32_t s) {
    hud_.SetScore(s);
}

void UIManager::FitWorldScoreInk(const BallParameters& skin) {
    hud_.FitWorldScoreInk(skin);
}

void UIManager::ShowScore() {
    hud_.ShowScore();
}

void UIManager::StartGame() {
    homeScreen_.StartGame();
}

void UIManager::ShowPerfect(engine::Vec3 position, int32_t chain, engine::Color mainColor,
                            engine::Color shadowColor) {
    floatingTexts_.Show(FloatingTexts::Kind::Perfect, position, chain, mainColor, shadowColor);
}

void UIManager::ShowBounce(engine::Vec3 position, engine::Color mainColor,
                           engine::Color shadowColor) {
    // Only perfect texts get a chain from their caller; bounces and unlocks pass a fixed 0.
    floatingTexts_.Show(FloatingTexts::Kind::Bounce, position, 0, mainColor, shadowColor);
}

void UIManager::ShowUnlocked(engine::Vec3 position, engine::Color mainColor,
                             engine::Color shadowColor) {
    floatingTexts_.Show(FloatingTexts::Kind::Unlocked, position, 0, mainColor, shadowColor);
}

void UIManager::Flash(engine::Color /*c*/) {
    engine::Image* flash = references.flashImage.Get();
    if (!flash) return;
    flash->GetGameObject().SetActive(true);
    // A fade left over from an earlier flash would go on lowering the alpha and, on completion,
    // switch the object off in the middle of this one.
    ui_tweens::Kill(*flash);
    if (Features().EnableAlternateUI) {
        flash->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
        if (engine::GameObject* container = references.cameraContainer.Get()) {
            engine::tweens::KillTweens(container->GetTransform());
            engine::Handle<engine::GameObject> held = container;
            // Killing a shake midway can leave the container displaced, and the new shake starts
            // from there. The completion therefore sets the local position to zero, which takes
            // for granted that the container rests at its parent's origin.
            engine::tweens::ShakePosition(container->GetTransform(), 1.0f, 0.1f, 10, 90.0f, true)
                .OnComplete([held] {
                    if (held) held->GetTransform().SetLocalPosition(engine::Vec3());
                });
        }
    } else {
        // Without the alternate UI the flash is stronger, 0.75 instead of 0.5, and the camera
        // container stays still.
        flash->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.75f));
    }
    engine::Handle<engine::GameObject> flashObject = &flash->GetGameObject();
    ui_tweens::Fade(*flash, 0.0f, kFlashSeconds).OnComplete([flashObject] {
        if (flashObject) flashObject->SetActive(false);
    });
}

void UIManager::ShakeCamera() {
    // This is the camera Awake found through GetMain, whereas FitToScreen works on the one in
    // references.
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    engine::Transform& transform = camera->GetTransform();
    // A shake cut off midway leaves an odd scale, which the next one would take as its resting
    // value; hence the return to one first.
    transform.SetLocalScale(engine::Vec3::One());
    engine::tweens::KillTweens(transform);
    engine::tweens::ShakeScale(transform, 1.0f, 0.05f, 10, 90.0f, true);
}

void UIManager::ShowUnlockSkinNotification(const BallParameters& p) {
    skinsScreen_.ShowUnlockSkinNotification(p);
}

// Unlike the banner, the pop-up accepts the skin outside a round too; a running round only delays
// it.
void UIManager::ShowUnlockSkinPopUp(const BallParameters& p) {
    skinsScreen_.ShowUnlockSkinPopUp(p);
}

void UIManager::ShowUnlockSkinDescription(const BallParameters& p) {
    skinsScreen_.ShowUnlockSkinDescription(p);
}

void UIManager::CALLBACK_BUTTON_OpenSkins() {
    skinsScreen_.Open();
}

void UIManager::CALLBACK_BUTTON_CloseSkins() {
    skinsScreen_.Close();
}

void UIManager::CALLBACK_BUTTON_ToggleSettings() {
    homeScreen_.ToggleSettings();
}

void UIManager::CALLBACK_BUTTON_ToggleSound() {
    homeScreen_.ToggleSound();
}

void UIManager::CALLBACK_BUTTON_ToggleVibration() {
    homeScreen_.ToggleVibration();
}

void UIManager::CALLBACK_BUTTON_OpenGDPR() {
    Brimble::ShowGDPRSettings(nullptr);
}

void UIManager::TEST_CALLBACK_BUTTON_ChangeABTest() {
    Brimble::ShowCohortDebugMenu();
}

void UIManager::CALLBACK_BUTTON_RestartGame() {
    Reload(true);
}

void UIManager::CALLBACK_BUTTON_Home() {
    Reload(false);
}

// GameManager::restart is static, so the choice survives the reload and can be read by the new
// scene. Killing the tweens with false keeps their completion callbacks from acting on a scene
// about to go, and reloading at the end of the frame lets the calling button handler finish first.
void UIManager::Reload(bool restartRound) {
    engine::Engine::Get().GetTweens().KillAll(false);
    GameManager::restart = restartRound;
    GetGameObject().GetScene().ReloadAtEndOfFrame();
}

// From here down the calls, whether they come from the round or from a button, only forward to
// endRoundScreens_, so a change in their behaviour belongs there.
void UIManager::ShowExtraLife() {
    endRoundScreens_.ShowExtraLife();
}

void UIManager::HideExtraLife() {
    endRoundScreens_.HideExtraLife();
}

void UIManager::GameOver() {
    endRoundScreens_.GameOver();
}

void UIManager::HideGameOver() {
    endRoundScreens_.HideGameOver();
}

void UIManager::LevelSuccess(int32_t level) {
    endRoundScreens_.LevelSuccess(level);
}

void UIManager::CALLBACK_BUTTON_PlayExtraLifeRV() {
    endRoundScreens_.PlayExtraLifeRV();
}

void UIManager::CALLBACK_BUTTON_DeclineExtraLife() {
    endRoundScreens_.DeclineExtraLife();
}

void UIManager::CALLBACK_BUTTON_PlayExtraLifeRVGameOver() {
    endRoundScreens_.PlayExtraLifeRVGameOver();
}

void UIManager::CALLBACK_BUTTON_PlayLeaderboardRV() {
    endRoundScreens_.PlayLeaderboardRV();
}

// The advert's result arrives apart from the tap that asked for it, and a failure is passed on
// just as a success is.
void UIManager::OnRVLeaderboard(bool success) {
    endRoundScreens_.OnRVLeaderboard(success);
}
