#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

/// Maps a point of a collider's object (its local units, before scale) to its body's frame.
struct ShapeTransform {
    Vec2 origin;
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};

    Vec2 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    /// How much a circle's radius grows: the larger of the two axis scales.
    float RadiusScale() const;
};

/// Creates a collider's fixtures on a body from shapes given in the collider's local units.
/// Pieces too small for Box2D (zero size, a scale of 0) are left out.
class FixtureBuilder {
public:
    FixtureBuilder(b2Body& body, const ShapeTransform& toBody, const b2FixtureDef& def,
                   std::vector<b2Fixture*>& out)
        : body_(body), toBody_(toBody), def_(def), out_(out) {}

    void AddCircle(Vec2 center, float radius);
    /// Any simple polygon; concave outlines and outlines of more than eight points are split.
    void AddPolygon(std::span<const Vec2> points);
    /// An open line of two-sided segments.
    void AddEdges(const std::vector<Vec2>& points);

private:
    void AddConvex(std::span<const Vec2> points);
    void Create(const b2Shape& shape);

    b2Body& body_;
    ShapeTransform toBody_;
    b2FixtureDef def_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine
