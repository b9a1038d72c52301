#pragma once

#include <cstdint>

class BallParameters;
class UIManager;

/// The play screen's numbers: score, best score, the next-skin ring and the level bar, in the
/// UI manager's references.
class HeadsUpDisplay {
public:
    explicit HeadsUpDisplay(UIManager& ui) : ui_(ui) {}

    /// Writes the score; a higher one than last shown bumps the score text.
    void SetScore(int32_t s);
    /// Inks the alternate UI's faint world score for the skin's play area: white on dark skins,
    /// dark on pale ones, at the least alpha that still reads at 3:1 over the area and its glow.
    void FitWorldScoreInk(const BallParameters& skin);
    /// Hides the centre best score and shows the heads-up display.
    void ShowScore();
    void SetBestScore(int32_t s);
    void SetNextSkinProgression(float f);
    /// The level captions (home and bar) and an empty bar.
    void SetLevelText(int32_t level);
    /// Animates the level bar's fill to f.
    void SetLevelProgression(float f);

private:
    UIManager& ui_;
    int32_t shownScore_ = 0;
};
