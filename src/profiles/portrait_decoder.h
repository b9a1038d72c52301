#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

/// Limits on what a downloaded portrait may be.
struct PortraitLimits {
    size_t maxBytes = 512 * 1024;
    int maxSide = 1024;
};

/// The outcome of decoding: a sprite, or why the bytes were refused.
struct DecodedPortrait {
    std::shared_ptr<const engine::Sprite> sprite;
    std::string error;
};

/// Turns downloaded bytes into a picture covering the whole texture with its pivot at the
/// centre. Only PNG and JPEG are accepted, checked by signature and header structure; bodies
/// over maxBytes and images with a side over maxSide (or of zero size) are refused.
DecodedPortrait DecodePortrait(std::string_view bytes, const PortraitLimits& limits);
