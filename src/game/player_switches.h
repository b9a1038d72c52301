#pragma once

/// The player's feedback switches, read from the player record before every cue.
namespace player_switches {

bool IsSoundEnabled();
bool IsVibrationEnabled();

}  // namespace player_switches
