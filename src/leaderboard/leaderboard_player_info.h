#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"

/// Who a row shows: a name and an optional flag.
struct LeaderboardPlayerInfo {
    std::shared_ptr<const engine::Sprite> playerFlag;
    std::string playerName;
};
