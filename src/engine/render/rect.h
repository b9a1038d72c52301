/*
 * Holds a rectangle as its lower left corner and size, and derives the opposite corner, the centre
 * and a hit test from them.
 */
#pragma once

#include "engine/math/vec.h"

namespace engine {

/// An axis-aligned rectangle with y up: normalised viewports, canvas units, screen pixels.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    constexpr Vec2 GetMin() const { return {x, y}; }
    constexpr Vec2 GetMax() const { return {x + width, y + height}; }
    constexpr Vec2 GetSize() const { return {width, height}; }
    constexpr Vec2 GetCenter() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    constexpr bool Contains(Vec2 p) const {
        // A point on a border shared by two rectangles is in both. A negative width or height
        // contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
