#include "platform/sdl/scaled_textures.h"

#include <SDL.h>

namespace platform::sdl {

ScaledTextures::~ScaledTextures() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* ScaledTextures::Get(uint64_t spriteId, SDL_Texture* texture, const SDL_Rect& source,
                                 int width, int height) {
    Key key{spriteId, source.x, source.y, source.w, source.h, width, height};
    auto [it, inserted] = entries_.try_emplace(key);
    Entry& entry = it->second;
    // Seen in the frame before: the size holds, so smoothing once pays.
    if (!inserted && !entry.texture && entry.lastUsed == frame_ - 1) {
        entry.texture = Make(texture, source, width, height);
    }
    entry.lastUsed = frame_;
    return entry.texture;
}

void ScaledTextures::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        if (item.second.lastUsed >= frame_ - 1) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

size_t ScaledTextures::GetTextureCount() const {
    size_t count = 0;
    for (const auto& [key, entry] : entries_)
        count += entry.texture ? 1 : 0;
    return count;
}

SDL_Texture* ScaledTextures::Make(SDL_Texture* texture, const SDL_Rect& source, int width,
                                  int height) {
    int textureWidth = 0;
    int textureHeight = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0) {
        return nullptr;
    }
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);

    SDL_SetRenderTarget(renderer_, scaled);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The texels as they are, alpha included; the copy blends them later.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    float u0 = static_cast<float>(source.x) / textureWidth;
    float v0 = static_cast<float>(source.y) / textureHeight;
    float u1 = static_cast<float>(source.x + source.w) / textureWidth;
    float v1 = static_cast<float>(source.y + source.h) / textureHeight;
    const SDL_Color white{255, 255, 255, 255};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const SDL_Vertex corners[4] = {{{0, 0}, white, {u0, v0}},
                                   {{w, 0}, white, {u1, v0}},
                                   {{w, h}, white, {u1, v1}},
                                   {{0, h}, white, {u0, v1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, corners, 4, indices, 6);
    SDL_SetTextureBlendMode(texture, blend);

    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    return scaled;
}

}  // namespace platform::sdl
