#pragma once

#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace platform::sdl {

class TextCache;

/// A piece of one run on one line, at its place in the text's box (pixels from the box's top
/// left, before the box's rotation).
struct PlacedText {
    std::string utf8;
    int run = 0;
    engine::FontStyle style = engine::FontStyle::Normal;
    float x = 0.0f;
    float y = 0.0f;
};

struct TextLayout {
    /// The font's pixel size the pieces are drawn at (smaller than asked with best fit).
    int fontSize = 0;
    std::vector<PlacedText> pieces;
};

/// Breaks a draw-list text into lines (at "\n"; at spaces and between CJK characters where it
/// wraps at the box's width), picks the best-fit size, and aligns the lines in the box.
TextLayout LayOutText(const engine::DrawText& text, TextCache& font);

}  // namespace platform::sdl
