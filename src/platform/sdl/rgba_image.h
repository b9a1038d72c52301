#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/image_decoder.h"

namespace platform::sdl {

/// Pixels as rows of red, green, blue, alpha bytes, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    /// The colour at (x, y) counted from the top left, in 0..1.
    engine::Color At(int x, int y) const;
};

/// Writes the image as a PNG; false (with the reason logged) when it cannot.
bool SavePng(const RgbaImage& image, const std::filesystem::path& path);
/// Reads a PNG (or any format the image library knows); nothing when it cannot.
std::optional<RgbaImage> LoadPng(const std::filesystem::path& path);
/// The engine's image decoder: any format the image library knows, from memory. Needs no
/// window or video driver, so headless runs use it too.
engine::DecodedImage DecodeImageFile(std::string_view bytes);

}  // namespace platform::sdl
