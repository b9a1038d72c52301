/*
 * Maps collider shapes into the body's frame and creates Box2D fixtures from them. Points go
 * through toBody_ first, so the size checks see the final dimensions; polygons then pass through
 * AddConvex, whole or as triangles. Create makes each fixture and appends it to out_, so one Add
 * call may yield none, one or several.
 */
#include "engine/physics/fixture_builder.h"

#include <array>

#include <algorithm>
#include <cmath>

#include "engine/physics/polygon_pieces.h"

namespace engine {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

float ShapeTransform::RadiusScale() const {
    // Axes of length 2 and 3 give 3, so a radius of 0.5 becomes 1.5.
    return std::max(xAxis.Length(), yAxis.Length());
}

void FixtureBuilder::AddCircle(Vec2 center, float radius) {
    float scaled = radius * toBody_.RadiusScale();
    // Written this way round, the test also refuses NaN.
    if (!(scaled > 0.0f)) return;
    b2CircleShape circle;
    circle.m_p = ToB2(toBody_.Apply(center));
    circle.m_radius = scaled;
    Create(circle);
}

void FixtureBuilder::AddPolygon(std::span<const Vec2> points) {
    // Boxes and small convex outlines, the common case, stay on the stack.
    if (points.size() <= b2_maxPolygonVertices) {
        std::array<Vec2, b2_maxPolygonVertices> mapped;
        for (size_t i = 0; i < points.size(); ++i)
            mapped[i] = toBody_.Apply(points[i]);
        std::span<const Vec2> outline(mapped.data(), points.size());
        if (IsConvex(outline)) {
            AddConvex(outline);
            return;
        }
    }
    std::vector<Vec2> mapped;
    mapped.reserve(points.size());
    for (Vec2 p : points)
        mapped.push_back(toBody_.Apply(p));
    for (const auto& triangle : Triangulate(std::move(mapped))) {
        AddConvex(triangle);
    }
}

void FixtureBuilder::AddConvex(std::span<const Vec2> points) {
    // Box2D welds points closer than half a slop and falls back to a unit box when fewer than
    // three remain, so such pieces are dropped here instead.
    std::array<Vec2, b2_maxPolygonVertices> kept;
    size_t count = 0;
    for (Vec2 p : points) {
        bool near = std::any_of(kept.begin(), kept.begin() + count, [&](Vec2 k) {
            return (k - p).SqrLength() < b2_linearSlop * b2_linearSlop;
        });
        if (!near && count < kept.size()) kept[count++] = p;
    }
    std::span<const Vec2> outline(kept.data(), count);
    // Points on one line enclose no area and stop here; fabs lets outlines of either winding
    // through.
    if (count < 3 || std::fabs(SignedDoubleArea(outline)) <= b2_linearSlop * b2_linearSlop) {
        return;
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < count; ++i)
        vertices[i] = ToB2(kept[i]);
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int>(count));
    Create(polygon);
}

void FixtureBuilder::AddEdges(const std::vector<Vec2>& points) {
    // With i + 1 the loop ends at once for an empty list, where size() - 1 would wrap round. Four
    // points give up to three edges.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = toBody_.Apply(points[i]);
        Vec2 b = toBody_.Apply(points[i + 1]);
        if ((b - a).SqrLength() < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(a), ToB2(b));
        Create(edge);
    }
}

void FixtureBuilder::Create(const b2Shape& shape) {
    // CreateFixture clones the shape, so the caller's local one is enough; working on a copy keeps
    // a pointer to it out of def_.
    b2FixtureDef def = def_;
    def.shape = &shape;
    out_.push_back(body_.CreateFixture(&def));
}

}  // namespace engine
