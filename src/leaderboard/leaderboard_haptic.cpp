/*
 * Turns climb steps into spaced light vibrations and gives medium ones on request, checking the
 * player's setting at each call.
 */
#include "leaderboard/leaderboard_haptic.h"

#include "data/player_data.h"
#include "ui/vibration_utils.h"

namespace {

bool VibrationOn() {
    return PlayerData::Instance().Storage().IsVibrationEnabled;
}

}  // namespace

void LeaderboardHaptic::OnRankProgression(int step) const {
    // Zero is tested first because the remainder would divide by it. A threshold of 3 lets steps
    // 0, 3 and 6 through.
    if (_rankVibrationThreshold == 0 || step % _rankVibrationThreshold != 0 || !VibrationOn()) {
        return;
    }
    VibrationUtils::Vibrate(VibrationUtils::VibrationType::Light);
}

void LeaderboardHaptic::VibrateMedium() const {
    if (VibrationOn()) VibrationUtils::Vibrate(VibrationUtils::VibrationType::Medium);
}
