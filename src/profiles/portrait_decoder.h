#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

/// Limits on what a downloaded portrait may be. Portraits decode on the main thread: at 256
/// pixels a side one decode stays under about 2 ms (bench/portrait_decode), at 512 it is four
/// times that; "med" portraits are far smaller.
struct PortraitLimits {
    size_t maxBytes = 512 * 1024;
    int maxSide = 256;
};

/// The outcome of decoding: a sprite, or why the bytes were refused.
struct DecodedPortrait {
    std::shared_ptr<const engine::Sprite> sprite;
    std::string error;
};

/// Turns downloaded bytes into a picture covering the whole texture with its pivot at the
/// centre, through the engine's image decoder. Only PNG and JPEG are accepted: their signature
/// and header structure are checked before any pixel is decoded, so bodies over maxBytes and
/// images with a side over maxSide (or of zero size) never reach the decoder.
DecodedPortrait DecodePortrait(std::string_view bytes, const PortraitLimits& limits);
