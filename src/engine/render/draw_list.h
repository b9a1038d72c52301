#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/text_anchor.h"

namespace engine {

class Scene;
class Sprite;
struct Screen;

/// A rectangle of the draw list in pixels: origin at the top left of the screen, y down.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// One vertex in draw pixels (top left origin, y down), straight-alpha colour, texture
/// coordinates with (0, 0) at the texture's top left pixel. Laid out like SDL_Vertex (two floats,
/// four bytes, two floats) so the array can be handed to a geometry call as is.
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(DrawVertex) == 20, "DrawVertex must stay packed like SDL_Vertex");

enum class DrawCommandType {
    /// Fill `clip` with `clearColor` (a camera's background).
    Clear,
    /// Triangles `indices[firstIndex .. firstIndex + indexCount)` of `vertices`, textured with
    /// `texture` (nullptr: colour only), blended by `blend`.
    Geometry,
    /// The text `texts[textIndex]`.
    Text,
};

enum class BlendMode { Alpha, Additive };

/// A run of text in one colour and style (rich text splits a label into runs).
struct TextRun {
    std::string utf8;
    Color color;
    FontStyle style = FontStyle::Normal;
};

/// A text to lay out in a box. The box is `size` pixels, centred on `center`, turned by
/// `rotation` degrees counter-clockwise on screen about its centre; `alignment` places the
/// text inside it. A zero-sized box with overflow on both axes anchors the text at `center`
/// (world-space texts). Lines break at "\n" and, when `wrap` is set, at the box's width.
struct DrawText {
    std::vector<TextRun> runs;
    /// Pixel size of the font (the em height).
    float fontSize = 14.0f;
    /// When set, shrink the font from `fontSize` down to `minFontSize` until the text fits.
    bool bestFit = false;
    float minFontSize = 1.0f;
    float lineSpacing = 1.0f;
    Vec2 center;
    Vec2 size;
    float rotation = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    /// When false, lines below the box's bottom are not drawn.
    bool verticalOverflow = true;
};

struct DrawCommand {
    DrawCommandType type = DrawCommandType::Geometry;
    /// Nothing of the command is drawn outside this rectangle (a camera's viewport or the
    /// whole screen).
    PixelRect clip;
    Color clearColor;
    /// Valid until the scene changes; `Sprite::GetId()` is a stable key for texture caches.
    const Sprite* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    int firstIndex = 0;
    int indexCount = 0;
    int textIndex = -1;
};

/// Everything one frame shows, in drawing order: for each camera by depth its clear, its world
/// renderers (sprites, lines, trails, particles, world texts) by sorting order, then the canvases
/// rendered through that camera; after all cameras the overlay canvases by sorting order. A
/// canvas draws its elements in hierarchy order, a shadow before its element.
struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawText> texts;
    std::vector<DrawCommand> commands;

    /// Empties the list, keeping its storage for the next frame.
    void Clear();
};

/// Walks the active objects of the scene and fills `out` with what they show on `screen`.
void BuildDrawList(Scene& scene, const Screen& screen, DrawList& out);

}  // namespace engine
