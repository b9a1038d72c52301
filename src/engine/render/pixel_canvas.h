#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

/// A shape as a signed distance in pixels (negative inside) at a point (pixels from the bottom
/// left).
using DistanceField = std::function<float(Vec2)>;

/// A small raster that paints shapes with anti-aliased edges, one layer over the other. The
/// layers are recorded and painted when the pixels are asked for, so a canvas is a cheap
/// recipe of a picture that may never be shown: what the shapes capture must outlive it.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

    /// Paints the inside of the shape over what is there; the edge pixel's coverage follows its
    /// distance to the border.
    void Fill(DistanceField shape, Color color);
    /// Paints with a colour that depends on the point (gradients, shading).
    void Fill(DistanceField shape, std::function<Color(Vec2)> color);
    /// Multiplies the alpha by a 0..1 mask (soft shapes).
    void MaskAlpha(std::function<float(Vec2)> mask);

    /// Straight-alpha RGBA8 pixels, top row first: every layer painted in order.
    std::vector<uint8_t> ToRgba8() const;

private:
    /// A fill (shape and colour) or, without a shape, an alpha mask.
    struct Layer {
        DistanceField shape;
        std::function<Color(Vec2)> color;
        std::function<float(Vec2)> mask;
    };

    int width_;
    int height_;
    std::vector<Layer> layers_;
};

namespace sdf {

float Circle(Vec2 p, Vec2 center, float radius);
/// An approximate distance, exact on the axes; enough for edge smoothing.
float Ellipse(Vec2 p, Vec2 center, Vec2 radii);
float RoundedBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius);
/// A segment thickened by `radius`.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
/// Any simple polygon, points in order.
float Polygon(Vec2 p, const std::vector<Vec2>& points);
/// A regular star with `points` tips.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points, float degrees);

}  // namespace sdf

}  // namespace engine
