#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/text_anchor.h"
#include "platform/sdl/text_layout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

/// Text rendered once by SDL_ttf into white textures and kept while it is drawn: a label shown
/// every frame costs one lookup. Colour is applied when drawing (colour and alpha modulation),
/// so a text and its shadow share a texture. The least recently used textures are freed when
/// the cached pixels pass the budget. For a painter drawing into memory a text is kept as its
/// coverage instead, a byte a pixel, and gets a texture only if it is drawn turned.
class TextCache final : public TextMetrics {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        /// How much of each pixel the glyphs cover, rows from the top; kept drawing into memory.
        std::vector<uint8_t> coverage;
        int width = 0;
        int height = 0;
    };
    enum class Keep { Textures, Coverage };

    static constexpr size_t kDefaultPixelBudget = 2u << 20;

    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontPath,
              size_t pixelBudget = kDefaultPixelBudget, Keep keep = Keep::Textures);
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFont() const { return font_ != nullptr; }
    /// One line of UTF-8 text at pixelSize; nothing for empty text, a missing font or text the
    /// font cannot render. Valid until the next call.
    Entry* Get(std::string_view text, int pixelSize,
               engine::FontStyle style = engine::FontStyle::Normal);
    /// The entry's texture, made from its coverage when it has none yet; nullptr when it
    /// cannot be made.
    SDL_Texture* GetTexture(Entry& entry);
    /// The width in pixels that Get's texture would have; 0 without a font.
    int Measure(std::string_view text, int pixelSize, engine::FontStyle style) override;
    /// The font's line spacing at pixelSize, in pixels.
    int GetLineSkip(int pixelSize) override;
    /// The height of a rendered line at pixelSize, in pixels.
    int GetLineHeight(int pixelSize) override;

    size_t GetTextureCount() const { return entries_.size(); }
    size_t GetPixelCount() const { return pixels_; }
    /// Texts rendered by the font since the cache was made: every miss is one.
    size_t GetRenderCount() const { return renders_; }

private:
    struct Cached {
        std::string key;
        Entry entry;
    };

    bool SetFont(int pixelSize, engine::FontStyle style);
    void Evict();

    SDL_Renderer* renderer_;
    Keep keep_;
    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
    engine::FontStyle fontStyle_ = engine::FontStyle::Normal;
    std::string terminated_;
    size_t pixelBudget_;
    size_t pixels_ = 0;
    size_t renders_ = 0;
    std::list<Cached> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Cached>::iterator> index_;
    std::string scratchKey_;
};

}  // namespace platform::sdl
