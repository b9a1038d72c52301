#pragma once

#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "engine/math/vec.h"
#include "util/expression_parser.h"

/// A ray hit on a mesh collider: the mesh's vertex normals and triangles, the hit triangle, the
/// hit's barycentric coordinates in it, and the hit object's rotation about z in degrees.
struct MeshColliderHit {
    const std::vector<engine::Vec3>* normals = nullptr;
    const std::vector<int>* triangles = nullptr;
    int triangleIndex = -1;
    engine::Vec3 barycentricCoordinate;
    float objectRotation = 0.0f;
};

namespace engine {
class Random;
}

/// Angle, polygon, segment, curve, weighted-choice, mesh-volume and expression maths.
/// Angles in degrees, counter-clockwise; y points up. Stateless.
class MathUtils {
public:
    /// The up vector (0, 1) turned by angle: (-sin, cos).
    static engine::Vec2 FloatToVector2(float angle);
    /// The inverse of FloatToVector2, in [0, 360).
    static float Vector2ToAngle(engine::Vec2 v);
    static float Vector2ToAngle(float x, float y);
    /// angle when below 0, else (angle - 360) mod 360 (0 gives -0).
    static float GetNegativeAngle(float angle);
    /// Keeps angle within the arc from min to max, all wrapped into [0, 360); the result is
    /// one of the three wrapped inputs.
    static float ClampAngle(float angle, float min, float max);
    /// direction turned about z, then x, then y by the Euler angles (degrees).
    static engine::Vec3 TurnVector3(engine::Vec3 direction, engine::Vec3 angles);

    /// The shoelace area, whatever the winding; 0 below three points.
    static float GetPolygonSurface(const std::vector<engine::Vec2>& path);
    /// Even-odd rule; edge ends at the point's height count as crossed, horizontal edges never.
    static bool IsPointInside(engine::Vec2 aLocalPoint, const std::vector<engine::Vec2>& list);
    /// True when p0-p1 crosses p2-p3 strictly after p0 and p2 (touching there is no crossing)
    /// and up to p1 and p3. Parallel segments never cross.
    static bool SegmentIntersects(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2,
                                  engine::Vec2 p3);
    /// The same with every end point included; on true, intersection is the crossing point,
    /// on false it is left unchanged.
    static bool SegmentIntersects(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2,
                                  engine::Vec2 p3, engine::Vec2& intersection);

    /// x and z blend from start to end with t clamped to [0, 1]; y adds an arc of height at
    /// t = 0.5 that keeps falling outside [0, 1].
    static engine::Vec3 Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t);
    /// count x round(max(smoothness, 1)) samples (halves to even) of the Bezier curve over the
    /// points, first and last sample on the first and last point. Empty in, empty out.
    static std::vector<engine::Vec3> MakeSmoothCurve(const std::vector<engine::Vec3>& arrayToCurve,
                                                     float smoothness);

    /// An item picked with probability proportional to the weight at its index (weights of 0
    /// never). Warns and returns a default item when the sizes differ or the weights do not add
    /// up to a positive int.
    template <class T>
    static T BalancingRandom(const std::vector<T>& items, const std::vector<int>& ponderations,
                             engine::Random& random);

    /// The smooth normal at the hit: the hit triangle's vertex normals weighted by the
    /// barycentric coordinates, normalised, turned to world space. A hit without a usable
    /// triangle warns and gives zero.
    static engine::Vec3 GetMeshColliderNormal(const MeshColliderHit& hit);

    /// The signed volume of the tetrahedron with the origin, every vertex's y replaced by
    /// height.
    static float SignedVolumeOfTriangle(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                        float height);
    /// |sum of SignedVolumeOfTriangle over the triangles| x multiplier cubed. triangles holds
    /// three vertex indices per triangle; an index out of range warns and gives 0.
    static float VolumeOfMesh(const std::vector<engine::Vec3>& vertices,
                              const std::vector<int>& triangles, float height, float multiplier);

    /// Numbers, parentheses, unary minus and + - * / % in double precision with the usual
    /// precedence; "/" divides (1/0 is infinity), "%" is the truncated remainder. Malformed
    /// text gives an error result, never an exception.
    static EvaluateResult Evaluate(std::string_view expression);

private:
    /// The drawn index, or -1 (with a warning) when the weights cannot be drawn from.
    static int BalancingRandomIndex(const std::vector<int>& ponderations, engine::Random& random);
};

template <class T>
T MathUtils::BalancingRandom(const std::vector<T>& items, const std::vector<int>& ponderations,
                             engine::Random& random) {
    if (items.size() != ponderations.size()) {
        engine::log::Warning("BalancingRandom: items and ponderations differ in length");
        return T{};
    }
    int index = BalancingRandomIndex(ponderations, random);
    return index < 0 ? T{} : items[static_cast<size_t>(index)];
}
