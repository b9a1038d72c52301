#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

/// The game's pictures, all drawn by code when their pixels are first needed, and kept. Names:
/// "white" (a 1-unit square), "circle", "soft_circle", "ball", "shadow", "knob", "ring" (a full
/// ring), "ring_back" and "ring_front" (the far and near halves of a hoop seen from the front;
/// both are the same size with the same pivot so they line up), "rounded_rect" (nine-sliced),
/// "cloud_0".."cloud_2", "deco_star", "deco_diamond", "deco_triangle", "deco_dot", "deco_plus",
/// "flag_pennant", "flag_stick", "flag_0".."flag_15" (small striped flags), "medal_gold",
/// "medal_silver", "medal_bronze", "icon_play", "icon_close", "icon_check", "icon_lock".
/// Shapes are white or greyscale unless their colours are their point, so tints colour them.
class SpriteLibrary {
public:
    /// The library of the process (sprites are immutable and shared).
    static SpriteLibrary& Default();

    /// The sprite of that name, made on the first request (its pixels painted on first need);
    /// nullptr for an unknown name.
    std::shared_ptr<const Sprite> Get(std::string_view name);
    static bool IsKnown(std::string_view name);
    /// The indices of the striped flags "flag_<i>" whose pictures differ from every earlier
    /// one, known from how they are drawn, without painting them.
    static std::vector<int> GetDistinctFlagIndices();
    static std::vector<std::string> GetNames();

    static constexpr int kFlagCount = 16;
    static constexpr int kCloudCount = 3;

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache_;
};

}  // namespace engine
