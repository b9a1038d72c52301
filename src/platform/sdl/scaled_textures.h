#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Sprite;
}

namespace platform::sdl {

/// Pictures drawn far larger than their texture, smoothed to the size they are drawn at and
/// kept while they are drawn at it: the software renderer's copies repeat texels when they
/// scale, and its smoothing triangles cost many times a plain copy (a soft glow across the
/// screen). Smoothing runs on the sprite's pixels, which is cheaper than one frame of triangles.
class ScaledTextures {
public:
    explicit ScaledTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledTextures();
    ScaledTextures(const ScaledTextures&) = delete;
    ScaledTextures& operator=(const ScaledTextures&) = delete;

    /// The part `source` (in the sprite's pixels) smoothed to width x height, made on the first
    /// request; nullptr when it cannot be made.
    SDL_Texture* Get(const engine::Sprite& sprite, const SDL_Rect& source, int width, int height);
    /// Counts a frame and frees what was not drawn in it.
    void EndFrame();
    size_t GetTextureCount() const { return entries_.size(); }

private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };

    SDL_Texture* Make(const engine::Sprite& sprite, const SDL_Rect& source, int width, int height);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    int64_t frame_ = 0;
};

}  // namespace platform::sdl
