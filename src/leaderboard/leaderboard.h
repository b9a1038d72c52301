#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/routine/cancellation.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "leaderboard/leaderboard_settings.h"

class LeaderboardAudio;
class LeaderboardHaptic;
class LeaderboardLayout;
namespace engine {
class Canvas;
}

/// The leaderboard screen: shows the player's climb for a cumulated score that went from one
/// value to another, with a continue control that appears after a delay.
class Leaderboard : public engine::Component {
public:
    /// The first leaderboard created; set once.
    static inline engine::Handle<Leaderboard> First;

    explicit Leaderboard(LeaderboardConfigData config) : _config(std::move(config)) {}

    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::Canvas> _interactionCanvas;
    engine::Handle<LeaderboardLayout> _layout;

    void Awake() override;
    void Start() override;

    /// Starts a showing without waiting for it, replacing one under way; `onComplete` runs when
    /// the screen is stopped.
    void Show(int previousScore, int newScore, std::function<void()> onComplete);
    void Show(int previousScore, int newScore, const std::string& playerName,
              std::shared_ptr<const engine::Sprite> playerFlag, std::function<void()> onComplete);
    void SetPlayerInfo(const std::string& playerName,
                       std::shared_ptr<const engine::Sprite> playerFlag);
    /// The continue control: with skipping allowed, brings the continue layer at once, or
    /// stops the screen when the layer is already there. Does nothing without skipping.
    void Next();
    /// Hides the screen (a running climb keeps its new rank) and runs the completion action.
    void Stop();
    /// Hides the screen and shows it again for new scores, with the same completion action.
    void Restart(int previousScore, int newScore);
    /// Brings the continue layer now.
    void ShowInteractionCanvas();

    bool IsVisible() const;
    bool IsInteractionCanvasVisible() const;
    const LeaderboardConfigData& Config() const { return _config; }

    int GetNextRank(int previousScore, int newScore) const;
    int GetNextRankFromStep(int previousScore, int newScore, int rankStep) const;
    int GetRankEarned(int newScore) const;

private:
    engine::Routine Showing(int previousScore, int newScore);
    engine::Routine InteractionCanvasAfterDelay(engine::CancellationToken token);
    void HideScreen();
    void Close();

    LeaderboardConfigData _config;
    engine::Handle<LeaderboardAudio> _audio;
    engine::Handle<LeaderboardHaptic> _haptic;
    engine::CancellationTokenSource _interactionCanvasCancelSource;
    std::function<void()> _leaderboardEnded;
    int _rankVibrationThreshold = 0;
};
