#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

/// Pixel borders of a sprite that do not stretch when it is drawn sliced (left, bottom, right,
/// top).
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// A named texture made by code: RGBA8 pixels (straight alpha, rows from the top), its size in
/// world units given by `pixelsPerUnit`, and the pivot (0..1 from the bottom left) that sits at
/// its object's position.
class Sprite {
public:
    /// Paints a sprite's pixels: width * height * 4 bytes.
    using Painter = std::function<std::vector<uint8_t>()>;

    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba,
           float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
    /// A sprite painted on first need: `paint` runs once, when the pixels are first asked for
    /// (from any thread), so pictures nobody shows cost nothing.
    Sprite(std::string name, int width, int height, Painter paint, float pixelsPerUnit = 100.0f,
           Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

    /// A sprite painted on first need, also queued for PaintPendingSprite. With a `cacheKey`
    /// (all that decides the pixels besides the painting code), the pixels are read from the
    /// shared SpritePixelCache when stored there, else painted and stored.
    static std::shared_ptr<const Sprite> MakeDeferred(std::string name, int width, int height,
                                                      Painter paint, float pixelsPerUnit = 100.0f,
                                                      Vec2 pivot = {0.5f, 0.5f},
                                                      SpriteBorder border = {},
                                                      std::string cacheKey = {});

    /// Unique for the process and never reused: a safe key for a platform's texture cache.
    uint64_t GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    /// width * height * 4 bytes, red first, top row first; painted now when not yet.
    const std::vector<uint8_t>& GetPixels() const;
    /// False until a deferred sprite has been painted, and again once its pixels are dropped.
    bool IsPainted() const { return painted_.load(std::memory_order_acquire); }
    /// Frees the pixels of a sprite whose pixels are cached (a platform that copied them into
    /// a texture needs them no more); the next GetPixels reads them from the cache again, or
    /// paints them when the entry is gone. References GetPixels gave end here: only for the
    /// thread that draws. Sprites without a cache key, or while no cache is shared, keep their
    /// pixels.
    void DropPixels() const;
    float GetPixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 GetPivot() const { return pivot_; }
    const SpriteBorder& GetBorder() const { return border_; }
    /// Size in world units: pixels / pixels per unit.
    Vec2 GetSize() const;
    /// What the pixels are cached under; empty when they are not.
    const std::string& GetCacheKey() const { return cacheKey_; }

private:
    uint64_t id_;
    std::string name_;
    int width_;
    int height_;
    mutable std::vector<uint8_t> rgba_;
    mutable Painter paint_;
    std::string cacheKey_;
    mutable std::mutex paintMutex_;
    mutable std::atomic<bool> painted_{true};
    float pixelsPerUnit_;
    Vec2 pivot_;
    SpriteBorder border_;
};

/// Paints the oldest deferred sprite still alive and unpainted, for idle time between frames;
/// false when there was none. Process-wide, like the sprites it paints.
bool PaintPendingSprite();

}  // namespace engine
