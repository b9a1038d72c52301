#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/course_placer.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine
class Ball;
class BallAnchor;
class BallParameters;
class ObjectPool;

/// The round controller: one per scene, reached through `instance`. It builds the first course
/// when the scene starts, starts the round on the first cut, scores every pass, completes a
/// level at its final hoop, ends the round when the ball leaves the playfield and switches the
/// skin of the ball and the whole course. It hands the course (anchors, hoops, the skin pick-up,
/// clouds, the camera, recycling) to its CoursePlacer and the points, chain and price to
/// scoring_rules. Every round is a fresh load of the scene; the static `restart` says whether the
/// reload came from the restart control.
class GameManager : public engine::Component {
public:
    struct EditorReferences {
        /// Position and rotation of the ball and of the first anchor.
        engine::Handle<engine::GameObject> startPosition;
        /// Position of the first hoop.
        engine::Handle<engine::GameObject> startHoopPosition;
        engine::Handle<ObjectPool> hoopPool;
        engine::Handle<ObjectPool> anchorPool;
        engine::Handle<ObjectPool> cloudPool;
        engine::Handle<ObjectPool> skinItemPool;
        engine::Handle<engine::SpriteRenderer> outerWallLeft;
        engine::Handle<engine::SpriteRenderer> outerWallRight;
        engine::Handle<engine::SpriteRenderer> innerGlow;
        engine::Handle<engine::GameObject> title;
        engine::Handle<engine::Animator> cutParticles;
        engine::Color innerPerfect;
        engine::Color innerGlowPerfect;
        engine::Color outerPerfect;
    };

    static inline engine::Handle<GameManager> instance;

    EditorReferences references;
    /// Every course element in use (anchors, hoops, clouds, pick-ups), in placement order.
    std::vector<engine::Handle<engine::GameObject>> currentGameElements;
    engine::Handle<BallAnchor> _lastAnchor;
    engine::Handle<Ball> currentBall;
    engine::Handle<engine::Camera> mainCamera;
    int32_t cloudYPos = 15;
    /// Survives reloads: true when the restart control reloaded the scene (no home screen).
    static inline bool restart = false;
    std::string selectedSkin = "default";
    int32_t unlockedSkins = 0;
    int32_t nextSkinCountdown = 20;
    int32_t currentSkinCountdown = 0;
    bool hasGameStarted = false;
    int32_t bestScore = 0;
    int32_t score = 0;
    /// 1 means no perfect pending; each perfect pass adds 1 before it is scored.
    int32_t chainPerfect = 0;
    bool skinSpawn = false;
    int32_t hoopCount = 0;
    float startTime = 0.0f;
    /// Set once the round's one revive has been offered or used.
    bool HasUsedExtraLife = false;

    Ball* CurrentBall() const;
    int32_t Score() const { return score; }
    int32_t BestScore() const { return bestScore; }
    int32_t ChainPerfect() const { return chainPerfect; }
    bool HasGameStarted() const { return hasGameStarted; }
    /// True from the closing steps of a round until a revive: the end screen's state.
    bool IsClosed() const { return closed_; }

    /// The first cut of the round.
    void GameStart();
    /// Scores one pass: s points, doubled with a wall touch, times the chain when perfect.
    void AddScore(int32_t s, bool isPerfect, bool withBounce);
    /// The final hoop was passed; the round closes 1.35 s later. A second call does nothing.
    void LevelSuccess();
    /// The ball left the playfield; ignored once the level is complete.
    void GameOver();
    /// Chooses the end of round: a reload at once when nothing was scored, else the closing
    /// steps (best score, course hidden, level score).
    void OnGameOver();
    /// Puts the ball back on the last anchor and goes on with the round.
    void Revive();
    /// Selects a skin by identifier; an unknown one, or the current one, changes nothing.
    void SelectSkin(const std::string& id);
    /// Dresses the ball and every placed course element with `b`.
    void SwitchCurrentBall(const BallParameters& b);
    /// Unlocks the skin an achievement names; absent does nothing.
    void UnlockSkinWithAchievement(const BallParameters* ball);
    /// A pick-up was collected: progress starts again towards the next price.
    void OnNewSkinUnlocked();
    /// Points needed for the next pick-up when `level` skins are unlocked (capped at 800).
    int32_t GetPrice(int32_t level) const;

    /// Places an anchor from the pool at `position`; the caller hangs the ball on it.
    BallAnchor* AddAnchor(engine::Vec3 position);
    /// Places the next hoop 7 to 13 units below `yPos`.
    void AddNextHoop(float yPos);
    /// Places a hoop at `position`, with the round's one skin pick-up above it when the
    /// progress is full.
    void AddNextHoop(engine::Vec3 position);
    /// After a pass at `yPos`: the camera heads for yPos - 6, elements more than 15 units above
    /// are recycled and clouds are added down to yPos - 20.
    void RepositionCamera(float yPos);
    /// The burning chain's flash of walls, glow, background and banner.
    void FlashBackground();
    /// The rope-cut effect at `pos`, turned by `rotation` degrees.
    void ShowCutAt(engine::Vec3 pos, float rotation);
    /// Tints the publisher banner's background with the skin's wall colour, when it exists.
    void UpdateBrimbleBannerColor();

    void Awake() override;
    void Start() override;

private:
    friend class CoursePlacer;

    void GameInit();
    void CloseRound();
    void PlaceCloudsDownTo(float bottom, int32_t minStep, int32_t maxStep);
    void ApplySkinColors(const BallParameters& b);
    void CacheBannerImage();
    const BallParameters* CurrentParameters() const;

    int32_t _level = 0;
    int32_t _levelLD = 0;
    int32_t _hoopCountMax = 0;
    bool _levelComplete = false;
    bool _gameover = false;
    bool closed_ = false;
    CoursePlacer course_{*this};
    /// Reused by ShowCutAt, so a cut allocates nothing.
    std::vector<engine::SpriteRenderer*> cutSprites_;
    static inline engine::Handle<engine::Image> _brimbleBannerBackgroundImage;
};
