#pragma once

#include <cstdint>

#include "engine/routine/routine.h"

class FloatingTexts;
class RoutineHost;
class UIManager;

/// The end of a round: the extra-life offer with its countdown, the game-over and level-success
/// screens, the revive by rewarded advert and the leaderboard section with its bonus. Each
/// clears the floating texts still rising, so none shows over it.
class EndRoundScreens {
public:
    EndRoundScreens(UIManager& ui, FloatingTexts& floatingTexts)
        : ui_(ui), floatingTexts_(floatingTexts) {}

    /// Opens the revive offer and its countdown, which ends the round when it runs out.
    void ShowExtraLife();
    /// Closes the offer, which stops its countdown.
    void HideExtraLife();
    void PlayExtraLifeRV();
    void DeclineExtraLife();
    void PlayExtraLifeRVGameOver();
    void GameOver();
    void HideGameOver();
    void LevelSuccess(int32_t level);
    void PlayLeaderboardRV();
    void OnRVLeaderboard(bool success);

private:
    /// The component on the offer panel that owns its countdown.
    RoutineHost* ExtraLifeHost();
    engine::Routine ExtraLifeCountdown();
    /// The leaderboard section for a round of `score` points.
    void ShowLeaderboardSection(int32_t score);

    UIManager& ui_;
    FloatingTexts& floatingTexts_;
};
