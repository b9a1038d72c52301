#include "engine/render/sprite.h"

#include <atomic>
#include <utility>

namespace engine {

namespace {
std::atomic<uint64_t> nextSpriteId{1};
}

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
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
}

Vec2 Sprite::GetSize() const {
    return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_};
}

}  // namespace engine
