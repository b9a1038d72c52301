#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "platform/sdl/text_layout.h"
#include "platform/web/canvas_text.h"

namespace engine {
class Sprite;
}

namespace platform::web {

/// Draws the engine's draw list with WebGL (through emscripten's GLES 2 bindings), in its order:
/// clears, textured and coloured triangles, and texts from the canvas text cache. Sprite
/// textures and text layouts are kept from frame to frame while they are drawn.
class GlPainter {
public:
    /// Needs the page's WebGL context to be current.
    GlPainter();
    ~GlPainter();
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;

    /// Paints the list onto the drawing buffer of the list's screen size.
    void Draw(const engine::DrawList& list);

private:
    struct SpriteTexture {
        unsigned texture = 0;
        int64_t lastUsed = 0;
    };
    struct CachedLayout {
        platform::sdl::TextLayout layout;
        int64_t lastUsed = 0;
    };

    void SetClip(const engine::PixelRect& clip, int screenHeight);
    void SetBlend(engine::BlendMode blend);
    unsigned GetSpriteTexture(const engine::Sprite& sprite);
    void DrawGeometry(const engine::DrawList& list, const engine::DrawCommand& command);
    void DrawText(const engine::DrawText& text);
    void DrawQuad(const engine::DrawVertex (&corners)[4], unsigned texture);
    const platform::sdl::TextLayout& GetLayout(const engine::DrawText& text);
    void Sweep();

    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned quadBuffer_ = 0;
    unsigned quadIndexBuffer_ = 0;
    unsigned white_ = 0;
    int screenUniform_ = -1;
    CanvasText texts_;
    std::unordered_map<uint64_t, SpriteTexture> sprites_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::string layoutKey_;
    int64_t frame_ = 0;
};

}  // namespace platform::web
