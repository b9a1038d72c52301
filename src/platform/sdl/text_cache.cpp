#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/log.h"

namespace platform::sdl {

namespace {

constexpr int kOpeningSize = 32;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath,
                     size_t pixelBudget)
    : renderer_(renderer), pixelBudget_(pixelBudget) {
    if (TTF_Init() != 0) {
        engine::log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    font_ = TTF_OpenFont(fontPath.c_str(), kOpeningSize);
    if (!font_) {
        engine::log::Error("cannot open the font " + fontPath.string() + ": " + TTF_GetError());
        return;
    }
    fontSize_ = kOpeningSize;
}

TextCache::~TextCache() {
    for (Cached& cached : entries_)
        SDL_DestroyTexture(cached.entry.texture);
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
}

bool TextCache::SetSize(int pixelSize) {
    if (!font_ || pixelSize <= 0) return false;
    if (pixelSize == fontSize_) return true;
    if (TTF_SetFontSize(font_, pixelSize) != 0) return false;
    fontSize_ = pixelSize;
    return true;
}

int TextCache::GetLineSkip(int pixelSize) {
    return SetSize(pixelSize) ? TTF_FontLineSkip(font_) : 0;
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize) {
    if (text.empty() || !font_ || pixelSize <= 0) return nullptr;
    scratchKey_.assign(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    scratchKey_.append(text);
    if (auto found = index_.find(scratchKey_); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->entry;
    }

    if (!SetSize(pixelSize)) return nullptr;
    std::string terminated(text);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font_, terminated.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) return nullptr;
    ++renders_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry entry{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    entries_.push_front({scratchKey_, entry});
    index_.emplace(scratchKey_, entries_.begin());
    pixels_ += static_cast<size_t>(entry.width) * entry.height;
    Evict();
    return &entries_.front().entry;
}

void TextCache::Evict() {
    // The newest entry stays even when it alone is over the budget: it is about to be drawn.
    while (pixels_ > pixelBudget_ && entries_.size() > 1) {
        Cached& oldest = entries_.back();
        pixels_ -= static_cast<size_t>(oldest.entry.width) * oldest.entry.height;
        SDL_DestroyTexture(oldest.entry.texture);
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

}  // namespace platform::sdl
