/*
 * Caches stretched copies of sprite parts as textures, one for each combination of sprite, part
 * and target size. Get makes or finds a copy and stamps it with the current frame; EndFrame
 * advances the count and drops copies with an older stamp. It must therefore be called once per
 * frame, after the drawing. The cache owns the textures, so callers must not destroy them or hold
 * them past EndFrame.
 */
#include "platform/sdl/scaled_textures.h"

#include <SDL.h>

#include "engine/render/sprite.h"

namespace platform::sdl {

// Must run while the renderer still exists, since SDL frees a renderer's textures along with it.
ScaledTextures::~ScaledTextures() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* ScaledTextures::Get(const engine::Sprite& sprite, const SDL_Rect& source, int width,
                                 int height) {
    Key key{sprite.GetId(), source.x, source.y, source.w, source.h, width, height};
    auto [it, inserted] = entries_.try_emplace(key);
    // A failed attempt is stored as nullptr, so it is not repeated while the same request keeps
    // coming each frame.
    if (inserted) it->second.texture = Make(sprite, source, width, height);
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void ScaledTextures::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        // When frame 5 ends, the count becomes 6: an entry last used in 5 stays, one last used in
        // 4 goes.
        if (item.second.lastUsed >= frame_ - 1) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

SDL_Texture* ScaledTextures::Make(const engine::Sprite& sprite, const SDL_Rect& source, int width,
                                  int height) {
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!scaled) return nullptr;
    void* target = nullptr;
    int pitch = 0;
    bool made = false;
    // A streaming texture's memory is writable only between lock and unlock, so the stretch writes
    // straight into it here.
    if (SDL_LockTexture(scaled, nullptr, &target, &pitch) == 0) {
        // Both surfaces only borrow pixels: the sprite's, and the texture's while it is locked.
        const std::vector<uint8_t>& pixels = sprite.GetPixels();
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(pixels.data()), sprite.GetWidth(), sprite.GetHeight(), 32,
            sprite.GetWidth() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(target, width, height, 32, pitch,
                                                             SDL_PIXELFORMAT_RGBA32);
        SDL_Rect part = source;
        made = from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
        // SDL_FreeSurface accepts null, so this also covers a surface that could not be created.
        SDL_FreeSurface(to);
        SDL_FreeSurface(from);
        SDL_UnlockTexture(scaled);
    }
    if (!made) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    // Copied at its size or twice it: repeating pixels is all the scaling it needs.
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeNearest);
    return scaled;
}

}  // namespace platform::sdl
