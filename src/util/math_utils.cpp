/*
 * Computes angles, plane geometry, curves, weighted draws and mesh values from the arguments
 * alone. ClampAngle compares angles through the wrapping and half-circle helpers, and both segment
 * tests share one crossing calculation and differ in the end points they accept. Unusable weights
 * or mesh data log a warning and return -1 or zero, so callers must expect those values.
 */
#include "util/math_utils.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/random.h"

namespace {

// A floating-point modulo that is never negative, so the result lies in [0, 360).
float Wrap360(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative remainder plus 360 rounds up to 360 in single precision.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

bool High(float angle) {
    return angle > 180.0f;
}

float Half(float angle) {
    return High(angle) ? angle - 180.0f : angle;
}

}  // namespace

engine::Vec2 MathUtils::FloatToVector2(float angle) {
    float radians = angle * engine::kDegToRad;
    return {-std::sin(radians), std::cos(radians)};
}

float MathUtils::Vector2ToAngle(engine::Vec2 v) {
    return Vector2ToAngle(v.x, v.y);
}

float MathUtils::Vector2ToAngle(float x, float y) {
    // atan2 measures from the x axis, so subtracting 90 moves zero to the up vector, and adding
    // 360 first keeps fmod's input positive: (1, 0) gives 270, (-1, 0) gives 450 and then 90.
    return std::fmod(std::atan2(y, x) * 57.29578f - 90.0f + 360.0f, 360.0f);
}

float MathUtils::GetNegativeAngle(float angle) {
    if (angle < 0.0f) return angle;
    return std::fmod(angle - 360.0f, 360.0f);
}

float MathUtils::ClampAngle(float angle, float min, float max) {
    angle = Wrap360(angle);
    min = Wrap360(min);
    max = Wrap360(max);
    // Of two angles, the later one is less than 180 degrees counter-clockwise from the other. In
    // the same half circle that is the larger Half, across halves the smaller. This step raises
    // min to angle if angle is later. With min 350 and max 30, angle 10 has Half 10 against 170,
    // so min becomes 10, while angle 340 leaves it at 350.
    if (High(min) != High(angle)) {
        if (Half(angle) < Half(min)) min = angle;
    } else if (Half(angle) > Half(min)) {
        min = angle;
    }
    // The same test now picks the earlier of the raised min and max. Continuing with max 30: 10
    // and 350 are returned as they are, but an angle of 50 comes after 30 and gives 30.
    if (High(min) != High(max)) {
        if (Half(min) > Half(max)) return min;
    } else if (Half(min) < Half(max)) {
        return min;
    }
    return max;
}

engine::Vec3 MathUtils::TurnVector3(engine::Vec3 direction, engine::Vec3 angles) {
    float cz = std::cos(angles.z * engine::kDegToRad);
    float sz = std::sin(angles.z * engine::kDegToRad);
    float x1 = direction.x * cz - direction.y * sz;
    float y1 = direction.x * sz + direction.y * cz;
    float cx = std::cos(angles.x * engine::kDegToRad);
    float sx = std::sin(angles.x * engine::kDegToRad);
    // Each turn works on the result of the one before, so swapping the axes would change the
    // direction.
    float y2 = y1 * cx - direction.z * sx;
    float z2 = y1 * sx + direction.z * cx;
    float cy = std::cos(angles.y * engine::kDegToRad);
    float sy = std::sin(angles.y * engine::kDegToRad);
    float x3 = x1 * cy + z2 * sy;
    float z3 = z2 * cy - x1 * sy;
    return {x3, y2, z3};
}

float MathUtils::GetPolygonSurface(const std::vector<engine::Vec2>& path) {
    float sum = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        const engine::Vec2& a = path[i];
        // The modulo closes the outline from the last point to the first.
        const engine::Vec2& b = path[(i + 1) % path.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    // The sum's sign depends on the winding. For (0,0), (4,0), (0,3) it is 12, so the area is 6.
    return std::fabs(sum * 0.5f);
}

bool MathUtils::IsPointInside(engine::Vec2 aLocalPoint, const std::vector<engine::Vec2>& list) {
    bool inside = false;
    // j trails i by one, so the first edge joins the last point to the first. For an empty list j
    // wraps round, but the loop never runs.
    size_t j = list.size() - 1;
    for (size_t i = 0; i < list.size(); j = i++) {
        const engine::Vec2& pi = list[i];
        const engine::Vec2& pj = list[j];
        float y = aLocalPoint.y;
        bool between = (pi.y <= y && y <= pj.y) || (pj.y <= y && y <= pi.y);
        // A horizontal edge divides 0 by 0; the NaN fails the comparison, so it never flips.
        if (between && aLocalPoint.x <= (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x) {
            inside = !inside;
        }
    }
    return inside;
}

namespace {

// The parameters of the crossing on p0-p1 (t) and p2-p3 (u); infinite or NaN when parallel.
void CrossingParameters(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3,
                        float& t, float& u) {
    // The cross product of the two directions, which is 0 when they are parallel.
    float d = (p1.x - p0.x) * (p3.y - p2.y) - (p1.y - p0.y) * (p3.x - p2.x);
    t = ((p0.y - p2.y) * (p3.x - p2.x) - (p0.x - p2.x) * (p3.y - p2.y)) / d;
    u = ((p1.x - p0.x) * (p0.y - p2.y) - (p1.y - p0.y) * (p0.x - p2.x)) / d;
}

}  // namespace

bool MathUtils::SegmentIntersects(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2,
                                  engine::Vec2 p3) {
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    float t;
    float u;
    CrossingParameters(p0, p1, p2, p3, t, u);
    // 1 minus kEpsilon rounds back to 1, so a parameter of exactly 1 passes while 0 fails. NaN
    // fails every comparison.
    return t >= kEpsilon && t <= 1.0f - kEpsilon && u >= kEpsilon && u <= 1.0f - kEpsilon;
}

bool MathUtils::SegmentIntersects(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2,
                                  engine::Vec2 p3, engine::Vec2& intersection) {
    float t;
    float u;
    CrossingParameters(p0, p1, p2, p3, t, u);
    // Negating the whole range test also rejects NaN, which the opposite comparisons joined with
    // || would let through.
    if (!(t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f)) return false;
    intersection = p0 + (p1 - p0) * t;
    return true;
}

engine::Vec3 MathUtils::Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t) {
    // Equals 4 * height * t * (1 - t): with height 2, t = 0.25 gives 1.5 and t = 0.5 gives the
    // full 2.
    float arc = 4.0f * height * t - 4.0f * height * t * t;
    return {engine::Lerp(start.x, end.x, t), engine::Lerp(start.y, end.y, t) + arc,
            engine::Lerp(start.z, end.z, t)};
}

std::vector<engine::Vec3> MathUtils::MakeSmoothCurve(const std::vector<engine::Vec3>& arrayToCurve,
                                                     float smoothness) {
    std::vector<engine::Vec3> curve;
    if (arrayToCurve.empty()) return curve;
    auto perPoint = static_cast<size_t>(std::nearbyint(std::fmax(smoothness, 1.0f)));
    size_t samples = arrayToCurve.size() * perPoint;
    curve.reserve(samples);
    std::vector<engine::Vec3> points;
    for (size_t i = 0; i < samples; ++i) {
        // Dividing by samples - 1 puts the last sample at exactly u = 1. A single sample would
        // divide 0 by 0, hence the test.
        float u = samples > 1 ? static_cast<float>(i) / static_cast<float>(samples - 1) : 0.0f;
        // The blending below overwrites the points, so each sample needs a fresh copy.
        points = arrayToCurve;
        for (size_t count = points.size() - 1; count > 0; --count) {
            for (size_t k = 0; k < count; ++k) {
                // Ascending k reads points[k + 1] before it is overwritten. At u = 0.5 the values
                // 0, 10, 20 become 5, 15 and then 10.
                points[k] = points[k] * (1.0f - u) + points[k + 1] * u;
            }
        }
        curve.push_back(points[0]);
    }
    return curve;
}

int MathUtils::BalancingRandomIndex(const std::vector<int>& ponderations, engine::Random& random) {
    int64_t total = 0;
    for (int weight : ponderations)
        total += weight;
    // The draw below passes total + 1 as its exclusive upper bound, so INT_MAX itself must be
    // refused.
    if (total <= 0 || total >= INT_MAX) {
        engine::log::Warning(
            "BalancingRandom: the ponderations must add up to a positive int, not " +
            std::to_string(total));
        return -1;
    }
    int drawn = random.Range(1, static_cast<int>(total) + 1);
    int64_t running = 0;
    size_t i = 0;
    for (; i + 1 < ponderations.size(); ++i) {
        running += ponderations[i];
        // Weights 2, 0, 3 draw from 1 to 5: 1 and 2 pick index 0, 3 to 5 pick index 2. A zero
        // weight does not raise the running sum, so it is never the first to reach drawn.
        if (running >= drawn) break;
    }
    // Past the loop the last weight completes the total, which is at least drawn.
    return static_cast<int>(i);
}

float MathUtils::SignedVolumeOfTriangle(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                        float height) {
    // Twice the signed area of the triangle seen along y. Legs of 3 and 4 give 12 in size, which
    // with height 2 makes a volume of 4.
    float v = p1.x * p3.z + p2.z * p3.x + p1.z * p2.x - p1.z * p3.x - p1.x * p2.z - p2.x * p3.z;
    return v * height / 6.0f;
}

engine::Vec3 MathUtils::GetMeshColliderNormal(const MeshColliderHit& hit) {
    size_t first = static_cast<size_t>(hit.triangleIndex) * 3;
    // The pointers are tested before use, and a negative triangleIndex, which wraps to a huge
    // first, is rejected before first is used.
    if (!hit.normals || !hit.triangles || hit.triangleIndex < 0 ||
        first + 2 >= hit.triangles->size()) {
        engine::log::Warning("GetMeshColliderNormal: the hit has no triangle");
        return {};
    }
    engine::Vec3 normal;
    const float weights[3] = {hit.barycentricCoordinate.x, hit.barycentricCoordinate.y,
                              hit.barycentricCoordinate.z};
    for (size_t k = 0; k < 3; ++k) {
        int index = (*hit.triangles)[first + k];
        if (index < 0 || static_cast<size_t>(index) >= hit.normals->size()) {
            engine::log::Warning("GetMeshColliderNormal: a vertex index is out of range");
            return {};
        }
        normal += (*hit.normals)[static_cast<size_t>(index)] * weights[k];
    }
    // A blend of differing unit normals is shorter than 1, so the length is restored after the
    // sum.
    normal = normal.Normalized();
    float radians = hit.objectRotation * engine::kDegToRad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {normal.x * c - normal.y * s, normal.x * s + normal.y * c, normal.z};
}

float MathUtils::VolumeOfMesh(const std::vector<engine::Vec3>& vertices,
                              const std::vector<int>& triangles, float height, float multiplier) {
    float volume = 0.0f;
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i];
        int b = triangles[i + 1];
        int c = triangles[i + 2];
        int count = static_cast<int>(vertices.size());
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            engine::log::Warning("VolumeOfMesh: triangle " + std::to_string(i / 3) +
                                 " has a vertex index out of range");
            return 0.0f;
        }
        volume += SignedVolumeOfTriangle(vertices[static_cast<size_t>(a)],
                                         vertices[static_cast<size_t>(b)],
                                         vertices[static_cast<size_t>(c)], height);
    }
    // The sign is dropped only after the sum, so triangles of opposite winding subtract.
    // multiplier scales lengths: 2 makes the volume 8 times larger.
    return std::fabs(volume) * multiplier * multiplier * multiplier;
}

EvaluateResult MathUtils::Evaluate(std::string_view expression) {
    return ExpressionParser::Parse(expression);
}
