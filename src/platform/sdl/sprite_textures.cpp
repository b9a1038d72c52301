/*
 * Keeps a map from sprite id to texture and pixel facts. Get and Describe both go through Find,
 * which scans the pixels when an id is new and stamps the entry with the current frame. EndFrame
 * advances that frame count and drops entries whose stamp is too old, while GetUniformPixel only
 * reads what an earlier call found and does not renew the stamp.
 */
#include "platform/sdl/sprite_textures.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/log/log.h"
#include "engine/render/sprite.h"

namespace platform::sdl {

namespace {

bool HasPixels(const engine::Sprite& sprite) {
    // Widened before multiplying, so that a large picture's byte count does not overflow an int.
    return sprite.GetWidth() > 0 && sprite.GetHeight() > 0 &&
           sprite.GetPixels().size() >=
               static_cast<size_t>(sprite.GetWidth()) * sprite.GetHeight() * 4;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const engine::Sprite& sprite) {
    if (!HasPixels(sprite)) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          sprite.GetWidth(), sprite.GetHeight());
    if (!texture) {
        engine::log::Warning("cannot make the texture of sprite " + sprite.GetName() + ": " +
                             SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, sprite.GetPixels().data(), sprite.GetWidth() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Stops at the first pixel that differs, so only a uniform picture is read to its end. The bytes
// are copied out because they need not be aligned for a uint32_t.
std::optional<uint32_t> UniformPixel(const std::vector<uint8_t>& rgba) {
    if (rgba.size() < 4) return std::nullopt;
    uint32_t first = 0;
    std::memcpy(&first, rgba.data(), 4);
    for (size_t i = 4; i + 4 <= rgba.size(); i += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, rgba.data() + i, 4);
        if (pixel != first) return std::nullopt;
    }
    return first;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
    for (auto& [id, cached] : textures_)
        SDL_DestroyTexture(cached.texture);
}

SpriteTextures::Cached& SpriteTextures::Find(const engine::Sprite& sprite) {
    auto [it, inserted] = textures_.try_emplace(sprite.GetId());
    Cached& cached = it->second;
    // The scan happens only here, before Get can drop the pixels; its result serves as long as the
    // entry lives.
    if (inserted) {
        cached.hasPixels = HasPixels(sprite);
        if (cached.hasPixels) cached.uniformPixel = UniformPixel(sprite.GetPixels());
    }
    cached.lastUsed = frame_;
    return cached;
}

SDL_Texture* SpriteTextures::Get(const engine::Sprite& sprite) {
    Cached& cached = Find(sprite);
    // A failed creation is not repeated while the entry lives, so it warns once and not at every
    // draw.
    if (!cached.texture && cached.hasPixels && !cached.textureTried) {
        cached.textureTried = true;
        cached.texture = MakeTexture(renderer_, sprite);
        // The texture holds them now; a cached sprite reads them again when asked.
        if (cached.texture) sprite.DropPixels();
    }
    return cached.texture;
}

bool SpriteTextures::Describe(const engine::Sprite& sprite) {
    return Find(sprite).hasPixels;
}

std::optional<uint32_t> SpriteTextures::GetUniformPixel(const engine::Sprite& sprite) const {
    auto it = textures_.find(sprite.GetId());
    return it == textures_.end() ? std::nullopt : it->second.uniformPixel;
}

void SpriteTextures::EndFrame() {
    ++frame_;
    // With a sweep every 300 frames, an entry goes 300 to 599 frames after its last use: one
    // stamped 10 is 290 old at frame 300 and stays, then goes at frame 600.
    if (frame_ % kIdleFrames != 0) return;
    std::erase_if(textures_, [this](const auto& entry) {
        if (frame_ - entry.second.lastUsed < kIdleFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace platform::sdl
