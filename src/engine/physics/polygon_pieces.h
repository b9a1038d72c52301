#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

/// Twice the signed area of a polygon: positive when its points run counter-clockwise.
float SignedDoubleArea(std::span<const Vec2> points);

/// True for a convex polygon of at least three points, in either winding.
bool IsConvex(std::span<const Vec2> points);

/// Splits a simple polygon (either winding, no self-crossings) into counter-clockwise triangles
/// by ear clipping. Collinear and repeated points yield no triangle.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> points);

}  // namespace engine
