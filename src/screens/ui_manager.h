#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "game/round_ui.h"
#include "screens/end_round_screens.h"
#include "screens/floating_texts.h"
#include "screens/heads_up_display.h"
#include "screens/home_screen.h"
#include "screens/skins_screen.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Shadow;
class Text;
class TextMesh;
}  // namespace engine
class BallParameters;
class Leaderboard;
class RoutineHost;
class SkinUIItem;
class SkinUnlockDescription;
class SkinUnlockNotification;
class SkinUnlockPopup;
class TextThick;
struct HoopPass;

/// The single UI controller of the scene: it owns every screen (home, heads-up display, settings,
/// skins, extra-life offer, game over, level success), writes the score texts, spawns the
/// floating feedback texts, flashes the screen and reloads the scene to restart or go home. It
/// shows what the round controller tells it and forwards the player's choices back to it, to
/// the player record and to the publisher services.
class UIManager : public engine::Component, public RoundUI {
public:
    /// Scene references, set by the UI builder before Awake.
    struct EditorReferences {
        engine::Handle<engine::CanvasGroup> canvasGroup;
        engine::Handle<engine::Camera> mainCamera;
        engine::Handle<engine::GameObject> cameraContainer;
        engine::Handle<engine::GameObject> homeUIObject;
        engine::Handle<engine::Text> tapToPlayText;
        engine::Handle<engine::Image> nextSkinImage;
        engine::Handle<engine::Text> bestScoreTextGame;
        engine::Handle<engine::GameObject> bestScoreSideObject;
        engine::Handle<engine::GameObject> bestScoreCenterObject;
        engine::Handle<TextThick> bestScoreCenterText;
        engine::Handle<engine::Text> homeLevelText;
        engine::Handle<engine::GameObject> settingsButtonObject;
        engine::Handle<engine::GameObject> settingsObject;
        engine::Handle<engine::Text> vibrationStateText;
        engine::Handle<engine::Text> soundStateText;
        engine::Handle<engine::GameObject> gameUIObject;
        engine::Handle<TextThick> scoreText;
        engine::Handle<engine::TextMesh> scoreBigText;
        /// Hidden templates of the floating texts; each carries a shadow effect.
        engine::Handle<engine::Text> bounceText;
        engine::Handle<engine::Text> perfectText;
        engine::Handle<engine::Text> unlockedText;
        engine::Handle<engine::Image> flashImage;
        engine::Handle<engine::RectTransform> gameTopUI;
        engine::Handle<engine::GameObject> extraLifeObject;
        engine::Handle<engine::Image> extraLifeTimerImage;
        engine::Handle<engine::Image> extraLifeTimerBackgroundImage;
        engine::Handle<engine::Image> extraLifeBallImage;
        engine::Handle<engine::GameObject> extraLifeDeclineObject;
        engine::Handle<engine::GameObject> altExtraLifeButton;
        engine::Handle<engine::GameObject> gameOverUIObject;
        engine::Handle<engine::Image> retryImage;
        engine::Handle<engine::Image> retryShadowImage;
        engine::Handle<TextThick> gameOverScoreText;
        engine::Handle<engine::Text> bestScoreText;
        engine::Handle<engine::GameObject> levelSuccessUIObject;
        engine::Handle<engine::Image> nextImage;
        engine::Handle<engine::Image> nextShadowImage;
        engine::Handle<engine::Text> levelGameOverText;
        /// The leaderboard section of both end screens.
        engine::Handle<Leaderboard> leaderboard;
        engine::Handle<engine::GameObject> rvLeaderboardButton;
        engine::Handle<engine::Image> leaderboardImage;
        engine::Handle<engine::Shadow> leaderboardImageShadow;
        engine::Handle<engine::Image> leaderboardBackground;
        engine::Handle<engine::Text> rvLeaderboardText;
        engine::Handle<engine::Text> leaderboardScoreText;
        engine::Handle<engine::GameObject> skinUIObject;
        /// Builds one entry of the skin list (a SkinUIItem at its root).
        engine::Template skinUIPrefab;
        /// The list the entries are made under.
        engine::Handle<engine::GameObject> skinUIContainer;
        engine::Handle<engine::Button> skinCloseButton;
        engine::Handle<engine::Image> skinFade;
        engine::Handle<engine::RectTransform> skinRectTransform;
        engine::Handle<SkinUnlockPopup> skinUnlockPopup;
        engine::Handle<SkinUnlockNotification> skinUnlockNotification;
        engine::Handle<SkinUnlockDescription> skinUnlockDescription;
        engine::Handle<engine::GameObject> levelBasedUIObject;
        engine::Handle<engine::Text> levelBasedText;
        engine::Handle<engine::Text> levelBasedNextText;
        engine::Handle<engine::Image> levelBasedImage;
    };

    /// Tag of the extra-life countdown routine.
    static constexpr const char* kExtraLifeRoutineTag = "ExtraLife";
    /// Seconds the extra-life offer lasts, and how long its decline button is held back.
    static constexpr float kExtraLifeSeconds = 10.0f;
    static constexpr float kDeclineLockSeconds = 2.0f;

    static inline engine::Handle<UIManager> instance;

    EditorReferences references;
    /// The entries of the skin screen, in display order.
    std::vector<engine::Handle<SkinUIItem>> skins;
    engine::Handle<engine::Camera> mainCamera;
    /// "LEADERBOARD_SCORE" as it was when this controller was created.
    int32_t _leaderboardScore = 0;

    /// On screens narrower than `ratio` (width / height): camera size 12 (more on the narrowest,
    /// so the side walls keep a visible width), top bar 30 lower. Applied again whenever the
    /// screen changes shape (a resized window, a turned device).
    void ResizeGameForRatio(float ratio) override;
    /// Rebuilds the skin list: unlocked before locked, catalogue skins before the skins of the
    /// ball-skin achievements (listed only with achievements on). The entry of the skin
    /// selected last stays selected.
    void InitSkins(const std::vector<const BallParameters*>& prefabs) override;
    /// Marks the entry with exactly this id as selected and every other as not; entries made
    /// later by InitSkins follow it too.
    void SelectSkin(const std::string& id) override;
    void SetBestScore(int32_t s) override;
    void SetNextSkinProgression(float f) override;
    void SetLevelText(int32_t level) override;
    /// Animates the level bar's fill to f over 0.25 s.
    void SetLevelProgression(float f) override;
    void ShowHomeUI() override;
    void CheckPendingUnlockedSkins() override;
    void SetScore(int32_t s) override;
    /// Inks the alternate UI's faint world score for the skin's play area: white on dark skins,
    /// dark on pale ones, at the least alpha that still reads at 3:1 over the area and its glow.
    void FitWorldScoreInk(const BallParameters& skin) override;
    void ShowScore() override;
    /// Fades the home screen out (its buttons locked meanwhile) and brings the heads-up
    /// display in.
    void StartGame() override;

    // Floating texts: each call makes its own copy, which rises for 1 s and is destroyed.
    void ShowPerfect(engine::Vec3 position, int32_t chain, engine::Color mainColor,
                     engine::Color shadowColor);
    void ShowBounce(engine::Vec3 position, engine::Color mainColor,
                    engine::Color shadowColor) override;
    void ShowUnlocked(engine::Vec3 position, engine::Color mainColor,
                      engine::Color shadowColor) override;
    /// A white flash fading over 1 s; `c` does not tint it.
    void Flash(engine::Color c);
    void ShakeCamera();

    void ShowUnlockSkinNotification(const BallParameters& p) override;
    void ShowUnlockSkinPopUp(const BallParameters& p) override;
    void ShowUnlockSkinDescription(const BallParameters& p);

    // End of round.
    /// Opens the revive offer and its 10 s countdown, which ends the round when it runs out.
    void ShowExtraLife() override;
    /// Closes the offer, which stops its countdown.
    void HideExtraLife() override;
    void GameOver() override;
    /// Back to the heads-up display after a revive.
    void HideGameOver() override;
    void LevelSuccess(int32_t level) override;
    engine::Image* NextSkinImage() const override;
    engine::Image* LevelBasedImage() const override;
    engine::GameObject* AltExtraLifeButton() const override;

    // Button handlers.
    void CALLBACK_BUTTON_OpenSkins();
    void CALLBACK_BUTTON_CloseSkins();
    void CALLBACK_BUTTON_ToggleSettings();
    void CALLBACK_BUTTON_ToggleSound();
    void CALLBACK_BUTTON_ToggleVibration();
    void CALLBACK_BUTTON_OpenGDPR();
    /// Stops every tween without completion and reloads the scene straight into a round.
    void CALLBACK_BUTTON_RestartGame();
    /// Stops every tween without completion and reloads the scene to the home screen.
    void CALLBACK_BUTTON_Home();
    void TEST_CALLBACK_BUTTON_ChangeABTest();
    void CALLBACK_BUTTON_PlayExtraLifeRV();
    void CALLBACK_BUTTON_DeclineExtraLife();
    void CALLBACK_BUTTON_PlayExtraLifeRVGameOver();
    /// The leaderboard bonus: a rewarded advert that replays the climb with five times the points.
    void CALLBACK_BUTTON_PlayLeaderboardRV();
    /// Replays the climb with the bonus on success; the stored cumulated score is unchanged.
    void OnRVLeaderboard(bool success);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// A scored pass: its floating text and flash when perfect, the score and the skin progress.
    void ShowPass(const HoopPass& pass);
    FloatingTexts floatingTexts_{*this};
    HeadsUpDisplay hud_{*this};
    SkinsScreen skinsScreen_{*this};
    HomeScreen homeScreen_{*this};
    EndRoundScreens endRoundScreens_{*this, floatingTexts_};

    /// Camera size and top bar for the current screen, against `_fitRatio`.
    void FitToScreen();

    void Reload(bool restartRound);

    /// The ratio given to ResizeGameForRatio (0 before it is called), the camera size of the
    /// scene, and the screen size the camera was last fitted to.
    float _fitRatio = 0.0f;
    float _sceneOrthographicSize = 0.0f;
    int _fittedWidth = 0;
    int _fittedHeight = 0;
};
