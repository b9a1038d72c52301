#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

/// A designer-made list of flag pictures.
class FlagPool {
public:
    std::string name;
    std::vector<std::shared_ptr<const engine::Sprite>> flags;

    /// The game's flags: the sprite library's striped flags and more drawn here, every one a
    /// different picture (at least 30).
    static FlagPool MakeDefault();
};
