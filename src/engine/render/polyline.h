#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

struct Affine2;
class DrawListWriter;

/// A point of a strip drawn along a path: world position, full width in world units, colour.
struct PolylinePoint {
    Vec2 position;
    float width = 1.0f;
    Color color;
};

/// The strip's two edges in world space, one pair (left, right of the direction) per point,
/// mitred at the joins. Points closer than a hair to the previous one are skipped.
void ComputePolylineEdges(const std::vector<PolylinePoint>& points, std::vector<Vec2>& left,
                          std::vector<Vec2>& right, std::vector<int>& used);

/// Appends the strip as colour-only triangles, each point's colour multiplied by tint.
void AppendPolyline(DrawListWriter& writer, const Affine2& worldToPixels,
                    const std::vector<PolylinePoint>& points, Color tint = Color::White());

}  // namespace engine
