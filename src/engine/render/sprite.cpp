/*
 * Holds a picture's pixels and can paint them late, on whichever thread first needs them.
 * MakeDeferred queues a weak reference; either a direct call to GetPixels or an idle-time call to
 * PaintPendingSprite then fills the buffer, from the shared pixel cache when it has the entry,
 * else with the painter. The flag painted_ says whether rgba_ may be read without the lock, and
 * paintMutex_ guards the filling and the dropping.
 */
#include "engine/render/sprite.h"

#include <atomic>
#include <deque>
#include <optional>
#include <utility>

#include "engine/render/sprite_pixel_cache.h"

namespace engine {

namespace {

std::atomic<uint64_t> nextSpriteId{1};

/// Deferred sprites in the order they were made; the first frame's pictures are painted on
/// first need, the rest here when the platform has time to spare.
struct PendingSprites {
    std::mutex mutex;
    std::deque<std::weak_ptr<const Sprite>> sprites;
};

PendingSprites& Pending() {
    static PendingSprites pending;
    return pending;
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba,
               float pixelsPerUnit, Vec2 pivot, SpriteBorder border)
    : id_(nextSpriteId++),
      name_(std::move(name)),
      width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      pivot_(pivot),
      border_(border) {
    // Short input is padded with zeros and long input cut, so the buffer size matches the
    // dimensions.
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
}

Sprite::Sprite(std::string name, int width, int height, Painter paint, float pixelsPerUnit,
               Vec2 pivot, SpriteBorder border)
    : id_(nextSpriteId++),
      name_(std::move(name)),
      width_(width),
      height_(height),
      paint_(std::move(paint)),
      painted_(false),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      pivot_(pivot),
      border_(border) {}

std::shared_ptr<const Sprite> Sprite::MakeDeferred(std::string name, int width, int height,
                                                   Painter paint, float pixelsPerUnit, Vec2 pivot,
                                                   SpriteBorder border, std::string cacheKey) {
    auto sprite = std::make_shared<Sprite>(std::move(name), width, height, std::move(paint),
                                           pixelsPerUnit, pivot, border);
    // Set before the sprite is queued: once in the queue another thread may paint it, and that
    // needs the key.
    sprite->cacheKey_ = std::move(cacheKey);
    PendingSprites& pending = Pending();
    std::lock_guard lock(pending.mutex);
    pending.sprites.push_back(sprite);
    return sprite;
}

const std::vector<uint8_t>& Sprite::GetPixels() const {
    // This acquire pairs with the release store at the end, so a thread that sees true also sees
    // the finished pixels.
    if (painted_.load(std::memory_order_acquire)) return rgba_;
    std::lock_guard lock(paintMutex_);
    // Another thread may have painted while this one waited for the lock.
    if (painted_.load(std::memory_order_relaxed)) return rgba_;
    std::optional<std::vector<uint8_t>> cached;
    if (!cacheKey_.empty()) cached = SpritePixelCache::LoadShared(cacheKey_, width_, height_);
    if (cached) {
        rgba_ = std::move(*cached);
    } else if (paint_) {
        rgba_ = paint_();
    }
    // A cached picture may be dropped and needed again: its painter stays.
    if (cacheKey_.empty()) paint_ = nullptr;
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    if (!cached && !cacheKey_.empty()) {
        SpritePixelCache::StoreShared(cacheKey_, width_, height_, rgba_);
    }
    painted_.store(true, std::memory_order_release);
    return rgba_;
}

void Sprite::DropPixels() const {
    // Without a cache they would be painted again.
    if (cacheKey_.empty() || !SpritePixelCache::HasShared()) return;
    std::lock_guard lock(paintMutex_);
    if (!paint_) return;
    painted_.store(false, std::memory_order_release);
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<uint8_t>().swap(rgba_);
}

Vec2 Sprite::GetSize() const {
    // Both constructors replace a scale that is not above zero by 100, so this never divides by
    // zero; 256 x 128 at 64 gives 4 x 2.
    return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_};
}

bool PaintPendingSprite() {
    PendingSprites& pending = Pending();
    while (true) {
        std::shared_ptr<const Sprite> sprite;
        {
            // The lock covers the queue alone: painting under it would hold up threads calling
            // MakeDeferred.
            std::lock_guard lock(pending.mutex);
            if (pending.sprites.empty()) return false;
            sprite = pending.sprites.front().lock();
            pending.sprites.pop_front();
        }
        if (sprite && !sprite->IsPainted()) {
            sprite->GetPixels();
            return true;
        }
    }
}

}  // namespace engine
