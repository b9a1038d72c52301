/*
 * Paints recorded layers into pixels. Fill and MaskAlpha only append a layer, and each ToRgba8
 * call replays the list from a transparent canvas, so order matters: a mask affects just the
 * layers recorded before it. Colours stay premultiplied by alpha while layers blend and are
 * divided by it at the end. The sdf functions compute signed distances from which the shapes given
 * to Fill can be built.
 */
#include "engine/render/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PixelCanvas::PixelCanvas(int width, int height) : width_(width), height_(height) {}

void PixelCanvas::Fill(DistanceField shape, Color color) {
    Fill(std::move(shape), [color](Vec2) { return color; });
}

void PixelCanvas::Fill(DistanceField shape, std::function<Color(Vec2)> color) {
    layers_.push_back({std::move(shape), std::move(color), {}});
}

void PixelCanvas::MaskAlpha(std::function<float(Vec2)> mask) {
    layers_.push_back({{}, {}, std::move(mask)});
}

std::vector<uint8_t> PixelCanvas::ToRgba8() const {
    // Bottom row first.
    std::vector<Color> premultiplied(static_cast<size_t>(width_) * height_, Color::Clear());
    for (const Layer& layer : layers_) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                Color& dst = premultiplied[static_cast<size_t>(y) * width_ + x];
                // A layer without a shape is taken for a mask, so the shape passed to Fill must
                // not be empty.
                if (!layer.shape) {
                    float k = Clamp01(layer.mask(p));
                    dst = {dst.r * k, dst.g * k, dst.b * k, dst.a * k};
                    continue;
                }
                // A pixel centre on the border gets half coverage; half a pixel inside gives 1 and
                // half a pixel outside gives 0.
                float coverage = Clamp01(0.5f - layer.shape(p));
                if (coverage <= 0.0f) continue;
                Color c = layer.color(p);
                float a = Clamp01(c.a) * coverage;
                dst = {c.r * a + dst.r * (1.0f - a), c.g * a + dst.g * (1.0f - a),
                       c.b * a + dst.b * (1.0f - a), a + dst.a * (1.0f - a)};
            }
        }
    }
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    // Rounds half up without a library call: this runs for every pixel of every picture.
    auto byte = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (int row = 0; row < height_; ++row) {
        // Canvas y runs upwards but the output starts at the top: with height 4, output row 0
        // reads y 3.
        int y = height_ - 1 - row;
        for (int x = 0; x < width_; ++x) {
            const Color& c = premultiplied[static_cast<size_t>(y) * width_ + x];
            uint8_t* px = &out[(static_cast<size_t>(row) * width_ + x) * 4];
            // Undoes the premultiplication: opaque red at half coverage is held as r 0.5, a 0.5
            // and written as 255, 0, 0, 128. Fully transparent pixels become all zero instead of
            // dividing by zero.
            float inv = c.a > 0.0f ? 1.0f / c.a : 0.0f;
            px[0] = byte(c.r * inv);
            px[1] = byte(c.g * inv);
            px[2] = byte(c.b * inv);
            px[3] = byte(c.a);
        }
    }
    return out;
}

namespace sdf {

float Circle(Vec2 p, Vec2 center, float radius) {
    return Vec2::Distance(p, center) - radius;
}

float Ellipse(Vec2 p, Vec2 center, Vec2 radii) {
    Vec2 d = p - center;
    Vec2 scaled{d.x / radii.x, d.y / radii.y};
    float len = scaled.Length();
    // At the centre the division by len below would fail; the nearest border is the smaller radius
    // away.
    if (len < 1e-6f) return -std::min(radii.x, radii.y);
    // The gradient's length turns the implicit value into an approximate pixel distance.
    Vec2 gradient{scaled.x / radii.x, scaled.y / radii.y};
    // With radii 4 and 2 and a point 6 to the right of the centre, len is 1.5, g is 0.25 and the
    // result is 0.5 / 0.25 = 2, the true distance.
    float g = gradient.Length() / len;
    return (len - 1.0f) / std::max(g, 1e-6f);
}

float RoundedBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius) {
    Vec2 d = p - center;
    // Measured from the centre of the corner's arc. For half size 10 and radius 2, a point 13 to
    // the right gives q (5, -8) and a distance of 5 - 2 = 3.
    Vec2 q{std::fabs(d.x) - halfSize.x + radius, std::fabs(d.y) - halfSize.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 pa = p - a;
    Vec2 ba = b - a;
    float len = Vec2::Dot(ba, ba);
    // Clamping to the segment gives the round ends; when a equals b the shape is a circle.
    float h = len > 0.0f ? Clamp01(Vec2::Dot(pa, ba) / len) : 0.0f;
    return (pa - ba * h).Length() - radius;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = Vec2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i and starts at the last point, which closes the outline. d holds squared
    // distances, so one square root at the end is enough.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        Vec2 b = w - e * Clamp01(Vec2::Dot(w, e) / Vec2::Dot(e, e));
        d = std::min(d, Vec2::Dot(b, b));
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        // Each edge that crosses the horizontal ray from p flips the sign. The y tests are
        // half-open, so a vertex shared by two edges is not counted twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points, float degrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate: five points give ten vertices 36 degrees apart, the first a
        // tip at `degrees`.
        float a = (degrees + 180.0f * i / points) * kDegToRad;
        out.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
    }
    return out;
}

}  // namespace sdf

}  // namespace engine
