/*
 * Measures polygons and cuts them into triangles. The tests rest on the sign of Cross, which is
 * positive for a left turn. Triangulate first makes the outline counter-clockwise, so that a
 * positive turn marks a convex corner, then clips one ear at a time.
 */
#include "engine/physics/polygon_pieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float SignedDoubleArea(std::span<const Vec2> points) {
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i];
        Vec2 b = points[(i + 1) % points.size()];
        // The unit square from (0, 0) counter-clockwise adds 0 + 1 + 1 + 0 = 2, twice its area.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool IsConvex(std::span<const Vec2> points) {
    size_t n = points.size();
    if (n < 3) return false;
    float sign = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float turn = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Flat corners have no say; if no corner turns, the result is false.
        if (turn == 0.0f) continue;
        if (sign == 0.0f) {
            sign = turn;
        } else if ((turn > 0.0f) != (sign > 0.0f)) {
            return false;
        }
    }
    return sign != 0.0f;
}

std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> points) {
    std::vector<std::array<Vec2, 3>> triangles;
    if (SignedDoubleArea(points) < 0.0f) std::reverse(points.begin(), points.end());
    while (points.size() >= 3) {
        size_t n = points.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            // Adding n first keeps the unsigned index from wrapping below zero at i = 0.
            Vec2 a = points[(i + n - 1) % n];
            Vec2 b = points[i];
            Vec2 c = points[(i + 1) % n];
            float turn = Cross(a, b, c);
            if (turn <= 0.0f) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !InTriangle(points[j], a, b, c);
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped) continue;
        // No ear: drop a flat corner if there is one, else the outline crosses itself.
        auto flat = std::find_if(points.begin(), points.end(), [&](const Vec2& p) {
            size_t k = static_cast<size_t>(&p - points.data());
            return Cross(points[(k + n - 1) % n], p, points[(k + 1) % n]) == 0.0f;
        });
        // A pass removes one point or stops here, so the loop ends; triangles already cut are
        // still returned.
        if (flat == points.end()) break;
        points.erase(flat);
    }
    return triangles;
}

}  // namespace engine
