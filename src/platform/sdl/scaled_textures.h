#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

/// Pictures drawn far larger than their texture, smoothed once to the size they are drawn at
/// and kept while they keep it: the software renderer's copies repeat texels when they scale,
/// and its smoothing triangles cost many times a plain copy (a soft glow across the screen).
class ScaledTextures {
public:
    explicit ScaledTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledTextures();
    ScaledTextures(const ScaledTextures&) = delete;
    ScaledTextures& operator=(const ScaledTextures&) = delete;

    /// The part `source` of the sprite's texture smoothed to width x height, made when the same
    /// was asked for in the previous frame (a size that holds); nullptr until then, or when the
    /// renderer cannot make it. The renderer's target and clip are left as they were.
    SDL_Texture* Get(uint64_t spriteId, SDL_Texture* texture, const SDL_Rect& source, int width,
                     int height);
    /// Counts a frame and frees what was not drawn in it.
    void EndFrame();
    size_t GetTextureCount() const;

private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };

    SDL_Texture* Make(SDL_Texture* texture, const SDL_Rect& source, int width, int height);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    int64_t frame_ = 0;
};

}  // namespace platform::sdl
