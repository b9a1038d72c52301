#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"

/// One generated opponent: a portrait number, a gender, a display name and, once downloaded, a
/// portrait. Profiles carry no score.
class PlayerProfile {
public:
    /// Portrait number and base of the name index, 0..99.
    int ID = 0;
    /// The downloaded portrait; absent until a download has succeeded.
    std::shared_ptr<const engine::Sprite> image;
    /// 0 = woman, 1 = man.
    int gender = 0;
    std::string pseudo;
};
