#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Sprite;
}

namespace platform::sdl {

/// One texture per code-made sprite, made on its first draw and kept while it is drawn:
/// textures of sprites not drawn for a while are freed at the end of a frame. A sprite a
/// painter draws into memory from its pixels is only described, with no texture.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The sprite's texture; nullptr when the renderer cannot make it. Its pixels are let go
    /// once the texture holds them.
    SDL_Texture* Get(const engine::Sprite& sprite);
    /// Counts the sprite as drawn without making its texture; false when it has no pixels.
    bool Describe(const engine::Sprite& sprite);
    /// The one RGBA value (red first) of every pixel of a sprite Get or Describe had, when all
    /// are the same: such a picture draws as a fill at any scale.
    std::optional<uint32_t> GetUniformPixel(const engine::Sprite& sprite) const;
    /// Counts a frame and frees textures unused for kIdleFrames frames.
    void EndFrame();
    size_t GetTextureCount() const { return textures_.size(); }

    static constexpr int kIdleFrames = 300;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        bool hasPixels = false;
        bool textureTried = false;
        int64_t lastUsed = 0;
        std::optional<uint32_t> uniformPixel;
    };

    Cached& Find(const engine::Sprite& sprite);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Cached> textures_;
    int64_t frame_ = 0;
};

}  // namespace platform::sdl
