/*
 * Renders texts with SDL_ttf and keeps the results, the most recently used first. entries_ holds
 * them in that order and index_ finds them by size, style and text; Get moves a hit to the front
 * or adds a new result there, then Evict trims the back to a budget counted in pixels. One open
 * font serves all requests, so SetFont has to run before each measurement or rendering. A result
 * holds a texture or only coverage bytes, from which GetTexture makes a texture when one is asked
 * for.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log/log.h"

namespace platform::sdl {

namespace {

// Only the size the font is opened at; SetFont changes it to whatever a request needs.
constexpr int kOpeningSize = 32;

int TtfStyle(engine::FontStyle style) {
    switch (style) {
        case engine::FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case engine::FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case engine::FontStyle::BoldItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case engine::FontStyle::Normal:
            break;
    }
    return TTF_STYLE_NORMAL;
}

/// The alpha of each pixel of a rendered text.
std::vector<uint8_t> Coverage(SDL_Surface& surface) {
    // Pixels are read as 32-bit values with an alpha mask, which the caller must have checked. The
    // result is packed without the surface's row padding.
    std::vector<uint8_t> coverage(static_cast<size_t>(surface.w) * surface.h);
    const SDL_PixelFormat& format = *surface.format;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface.pixels) + static_cast<size_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            coverage[static_cast<size_t>(y) * surface.w + x] =
                static_cast<uint8_t>((row[x] & format.Amask) >> format.Ashift);
        }
    }
    return coverage;
}

/// White, the coverage as alpha.
SDL_Texture* MakeCoverageTexture(SDL_Renderer* renderer, const TextCache::Entry& entry) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, entry.width, entry.height);
    if (!texture) return nullptr;
    std::vector<uint32_t> pixels(entry.coverage.size());
    // Coverage 128 becomes 0x80ffffff. White takes on whatever colour the texture is later
    // modulated with.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t{entry.coverage[i]} << 24 | 0xffffff;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), entry.width * 4);
    return texture;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath,
                     size_t pixelBudget, Keep keep)
    : renderer_(renderer), keep_(keep), pixelBudget_(pixelBudget) {
    if (TTF_Init() != 0) {
        engine::log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    font_ = TTF_OpenFont(fontPath.c_str(), kOpeningSize);
    // Without a font, SetFont and Get refuse each request, so measurements come out as 0 and texts
    // as nullptr.
    if (!font_) {
        engine::log::Error("cannot open the font " + fontPath.string() + ": " + TTF_GetError());
        return;
    }
    fontSize_ = kOpeningSize;
}

TextCache::~TextCache() {
    for (Cached& cached : entries_) {
        if (cached.entry.texture) SDL_DestroyTexture(cached.entry.texture);
    }
    // The font must be closed while SDL_ttf is still running.
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
}

bool TextCache::SetFont(int pixelSize, engine::FontStyle style) {
    if (!font_ || pixelSize <= 0) return false;
    // Either change empties SDL_ttf's glyph cache, so it is made only when needed.
    if (pixelSize != fontSize_) {
        // On failure fontSize_ keeps the old size, so the next request tries the change again.
        if (TTF_SetFontSize(font_, pixelSize) != 0) return false;
        fontSize_ = pixelSize;
    }
    if (style != fontStyle_) {
        TTF_SetFontStyle(font_, TtfStyle(style));
        fontStyle_ = style;
    }
    return true;
}

int TextCache::GetLineSkip(int pixelSize) {
    // Passing the current style changes the size at most, which spares the glyph cache a needless
    // clearing.
    return SetFont(pixelSize, fontStyle_) ? TTF_FontLineSkip(font_) : 0;
}

int TextCache::GetLineHeight(int pixelSize) {
    return SetFont(pixelSize, fontStyle_) ? TTF_FontHeight(font_) : 0;
}

int TextCache::Measure(std::string_view text, int pixelSize, engine::FontStyle style) {
    if (text.empty() || !SetFont(pixelSize, style)) return 0;
    // A string_view need not end in a zero byte, which SDL_ttf expects. The member keeps its
    // memory between calls.
    terminated_.assign(text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font_, terminated_.c_str(), &width, &height) != 0) return 0;
    return width;
}

TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, engine::FontStyle style) {
    if (text.empty() || !font_ || pixelSize <= 0) return nullptr;
    // The size's raw bytes and one style byte come before the text. As that prefix has a fixed
    // length, two different requests cannot share a key.
    scratchKey_.assign(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    scratchKey_.push_back(static_cast<char>(style));
    scratchKey_.append(text);
    if (auto found = index_.find(scratchKey_); found != index_.end()) {
        // Relinks the node without copying it, so the iterators in index_ and pointers to the
        // entry stay valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->entry;
    }

    if (!SetFont(pixelSize, style)) return nullptr;
    terminated_.assign(text);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font_, terminated_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    ++renders_;
    Entry entry;
    entry.width = surface->w;
    entry.height = surface->h;
    // A surface without 32-bit pixels and alpha gets a texture even when coverage was asked for,
    // so coverage may be empty in either mode.
    if (keep_ == Keep::Coverage && surface->format->BytesPerPixel == 4 && surface->format->Amask) {
        entry.coverage = Coverage(*surface);
    } else {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    }
    SDL_FreeSurface(surface);
    // A failure is not cached, so the next request renders the text again.
    if (!entry.texture && entry.coverage.empty()) return nullptr;
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);

    // A 200 by 30 text counts as 6000. Evict must subtract by the same formula, or the total would
    // drift.
    pixels_ += static_cast<size_t>(entry.width) * entry.height;
    entries_.push_front({scratchKey_, std::move(entry)});
    index_.emplace(scratchKey_, entries_.begin());
    Evict();
    // Evict spares the front entry, so this pointer is good now; a later Get may evict the entry
    // and end it.
    return &entries_.front().entry;
}

// The cache keeps ownership of the texture and frees it with the entry. If it cannot be made the
// result is nullptr, and the next call tries again from the coverage.
SDL_Texture* TextCache::GetTexture(Entry& entry) {
    if (!entry.texture) {
        entry.texture = MakeCoverageTexture(renderer_, entry);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    return entry.texture;
}

void TextCache::Evict() {
    // The newest entry stays even when it alone is over the budget: it is about to be drawn.
    while (pixels_ > pixelBudget_ && entries_.size() > 1) {
        Cached& oldest = entries_.back();
        pixels_ -= static_cast<size_t>(oldest.entry.width) * oldest.entry.height;
        if (oldest.entry.texture) SDL_DestroyTexture(oldest.entry.texture);
        // Must come before the pop, which destroys the key used here.
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

}  // namespace platform::sdl
