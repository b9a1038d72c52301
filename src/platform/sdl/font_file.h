#pragma once

#include <filesystem>

namespace platform::sdl {

/// The font the game draws its text with (Latin and Chinese glyphs): the Debian package's file
/// when it is there, else what fontconfig offers for "WenQuanYi Micro Hei" with Chinese
/// glyphs. Empty when neither has one; text is then not drawn (the painter logs why).
std::filesystem::path FindFontFile();

}  // namespace platform::sdl
