#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class BallParameters;

/// What the round shows on the screens. The screens sit above the game and implement it; the
/// round controller, the ball and the pick-ups reach it through Current(), which is null while
/// there are no screens (tests, benchmarks), and then nothing is shown.
class RoundUI {
public:
    /// Installed by the screens when they wake; reads as null once they are destroyed.
    static void SetSource(std::function<RoundUI*()> source) { source_ = std::move(source); }
    static RoundUI* Current() { return source_ ? source_() : nullptr; }

    virtual void ResizeGameForRatio(float ratio) = 0;
    virtual void InitSkins(const std::vector<const BallParameters*>& prefabs) = 0;
    virtual void SelectSkin(const std::string& id) = 0;
    virtual void SetBestScore(int32_t s) = 0;
    virtual void SetNextSkinProgression(float f) = 0;
    virtual void SetLevelText(int32_t level) = 0;
    virtual void SetLevelProgression(float f) = 0;
    virtual void ShowHomeUI() = 0;
    virtual void CheckPendingUnlockedSkins() = 0;
    virtual void SetScore(int32_t s) = 0;
    /// Inks the alternate UI's faint world score for the skin's play area.
    virtual void FitWorldScoreInk(const BallParameters& skin) = 0;
    virtual void ShowScore() = 0;
    virtual void StartGame() = 0;
    virtual void ShowBounce(engine::Vec3 position, engine::Color mainColor,
                            engine::Color shadowColor) = 0;
    virtual void ShowUnlocked(engine::Vec3 position, engine::Color mainColor,
                              engine::Color shadowColor) = 0;
    virtual void ShowUnlockSkinNotification(const BallParameters& p) = 0;
    virtual void ShowUnlockSkinPopUp(const BallParameters& p) = 0;
    virtual void ShowExtraLife() = 0;
    virtual void HideExtraLife() = 0;
    virtual void GameOver() = 0;
    virtual void HideGameOver() = 0;
    virtual void LevelSuccess(int32_t level) = 0;

    /// The images the skin's colour tints, and the end screen's revive button; null when the
    /// screens have none.
    virtual engine::Image* NextSkinImage() const = 0;
    virtual engine::Image* LevelBasedImage() const = 0;
    virtual engine::GameObject* AltExtraLifeButton() const = 0;

protected:
    ~RoundUI() = default;

private:
    static inline std::function<RoundUI*()> source_;
};
