#pragma once

#include <SDL_blendmode.h>
#include <SDL_rect.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/sdl/scaled_textures.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/surface_blender.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/text_layout.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform::sdl {

/// Draws the engine's draw list with an SDL renderer, in its order: clears, textured and
/// coloured triangles, and texts laid out with the font. Textures of sprites and texts, and the
/// layouts of texts, are kept from frame to frame while they are drawn. Into a software
/// renderer's window surface, pictures drawn far larger, turned sprites and texts are blended
/// straight from memory.
class DrawListPainter {
public:
    DrawListPainter(SDL_Renderer* renderer, const std::filesystem::path& fontPath);
    ~DrawListPainter();
    DrawListPainter(const DrawListPainter&) = delete;
    DrawListPainter& operator=(const DrawListPainter&) = delete;

    void Draw(const engine::DrawList& list);

    TextCache& GetTextCache() { return texts_; }
    SpriteTextures& GetSpriteTextures() { return sprites_; }
    ScaledTextures& GetScaledTextures() { return scaled_; }

private:
    struct CachedLayout {
        TextLayout layout;
        int64_t lastUsed;
    };

    /// The surface the renderer draws into when it draws into memory, in a format the blender
    /// takes; nullptr otherwise.
    SDL_Surface* FindMemoryTarget() const;
    void SetClip(const engine::PixelRect& clip);
    void DrawGeometry(const engine::DrawList& list, const engine::DrawCommand& command);
    /// The sprite's texture, blending as asked; nullptr when it cannot be made.
    SDL_Texture* TextureOf(const engine::Sprite& sprite, SDL_BlendMode blend);
    /// Draws the quad of four vertices as a copy of the sprite (or a fill without one) when it
    /// is an unturned rectangle in one colour showing whole texels, or, drawing into memory, a
    /// turned one in one colour; false when it is neither.
    bool CopyQuad(const engine::DrawVertex* v, const engine::Sprite* sprite, SDL_BlendMode blend);
    /// Draws a turned quad of one colour straight into memory; false when it cannot.
    bool BlendTurned(const engine::DrawVertex* v, const engine::Sprite& sprite,
                     SDL_BlendMode blend);
    /// Draws part of a sprite far larger than it, smoothed; false when that cannot be made.
    bool CopyScaled(const engine::Sprite& sprite, SDL_Rect source, const SDL_FRect& target,
                    const engine::DrawVertex& corner, bool flipX, bool flipY, SDL_BlendMode blend);
    /// Copies part of a texture tinted by the corner's colour.
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
              const engine::DrawVertex& corner, bool flipX, bool flipY);
    void DrawText(const engine::DrawText& text);
    const TextLayout& GetLayout(const engine::DrawText& text);
    void SweepLayouts();

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Surface* memoryTarget_ = nullptr;
    SurfaceBlender blender_;
    SDL_Texture* white_ = nullptr;
    SpriteTextures sprites_;
    ScaledTextures scaled_;
    TextCache texts_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::string layoutKey_;
    std::vector<int> rebased_;
    /// The clip in force, in whole pixels.
    SDL_Rect clip_{};
    int64_t frame_ = 0;
};

}  // namespace platform::sdl
