#pragma once

#include "engine/scene/component.h"

/// Vibration requests of a climb, made only while the player's vibration switch is on.
class LeaderboardHaptic : public engine::Component {
public:
    /// Every how many climbing steps a light vibration is requested; 0 requests none.
    int _rankVibrationThreshold = 0;

    void OnRankProgression(int step) const;
    /// A medium request, at the start and at the end of a climb.
    void VibrateMedium() const;
};
