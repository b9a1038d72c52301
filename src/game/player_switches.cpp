/*
 * Each call reads the player record afresh, so a changed switch counts from the next cue.
 */
#include "game/player_switches.h"

#include "data/player_data.h"
#include "data/player_storage.h"

namespace player_switches {

bool IsSoundEnabled() {
    return PlayerData::Instance().Storage().IsSoundEnabled;
}

bool IsVibrationEnabled() {
    return PlayerData::Instance().Storage().IsVibrationEnabled;
}

}  // namespace player_switches
