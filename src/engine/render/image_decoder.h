#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels decoded from an image file: RGBA8, straight alpha, top row first; or, when `error` is
/// not empty, why the bytes could not be decoded.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
};

/// Turns the bytes of an image file into pixels. The engine knows no image format itself; the
/// platform installs the decoder of its image library.
using ImageDecoder = std::function<DecodedImage(std::string_view bytes)>;

}  // namespace engine
