#pragma once

#include <string_view>

#include "engine/render/image_decoder.h"

namespace platform::web {

/// The page's image decoder (the browser's own decoders are asynchronous): PNG and JPEG through
/// Debian's stb_image. Pictures larger than kMaxDecodedSide a side are refused from their header,
/// before any pixel is decoded.
engine::DecodedImage DecodeImageBytes(std::string_view bytes);

inline constexpr int kMaxDecodedSide = 4096;

}  // namespace platform::web
