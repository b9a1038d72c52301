#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace platform::sdl {

/// What the layout needs to know of a font: the desktop's SDL_ttf font and the page's canvas
/// text both answer it.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// The width in pixels of the text at the font's pixel size.
    virtual int Measure(std::string_view text, int pixelSize, engine::FontStyle style) = 0;
    /// The distance between two baselines.
    virtual int GetLineSkip(int pixelSize) = 0;
    /// The height of one line's glyph box.
    virtual int GetLineHeight(int pixelSize) = 0;
};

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
TextLayout LayOutText(const engine::DrawText& text, TextMetrics& font);

/// Replaces `key` with everything of the text that LayOutText reads (all but the box's position
/// and rotation): texts with equal keys have equal layouts.
void WriteLayoutKey(const engine::DrawText& text, std::string& key);

}  // namespace platform::sdl
