/*
 * Checks the angle, polygon, segment, curve, weighted draw and volume helpers against values
 * worked out by hand. Most tests walk a table and name the row in a trace, so a failure shows
 * which case broke. The helpers under test take their inputs as arguments; the weighted draw also
 * takes a generator, seeded here so that its results repeat. Inputs that cannot be used give a
 * neutral result, and where a warning belongs to it, LogCapture counts it.
 */
#include "util/math_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "util/log_capture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The tolerance is absolute and applies to each component separately, which suits the small
// coordinates used here.
void ExpectVec(Vec2 actual, Vec2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathUtilsTest, AnglesAndDirectionsConvertBothWays) {
    struct Case {
        float angle;
        Vec2 direction;
    };
    // Angle 0 points up and angles grow anticlockwise, so the direction is (-sin, cos) and 90
    // degrees points left. This differs from the usual convention of starting at the x axis.
    const Case cases[] = {{0, {0, 1}}, {90, {-1, 0}}, {180, {0, -1}}, {270, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ExpectVec(MathUtils::FloatToVector2(c.angle), c.direction);
        EXPECT_NEAR(MathUtils::Vector2ToAngle(c.direction), c.angle, 1e-4f);
        EXPECT_NEAR(MathUtils::Vector2ToAngle(c.direction.x, c.direction.y), c.angle, 1e-4f);
    }
}

TEST(MathUtilsTest, AngleRoundTripIsReducedIntoOneTurn) {
    const float angles[] = {-720.0f, -45.0f, 0.0f, 30.0f, 359.0f, 400.0f, 1000.0f};
    for (float angle : angles) {
        SCOPED_TRACE(angle);
        float back = MathUtils::Vector2ToAngle(MathUtils::FloatToVector2(angle));
        EXPECT_GE(back, 0.0f);
        EXPECT_LT(back, 360.0f);
        // The first fmod keeps the sign, so 360 is added and the result reduced again: -45 becomes
        // 315, and -720 becomes 0 instead of 360.
        float expected = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
        float diff = std::fabs(back - expected);
        // The distance is measured the short way round, so that 359.9999 counts as close to 0 and
        // not as nearly a full turn off.
        EXPECT_LT(std::fmin(diff, 360.0f - diff), 1e-3f);
    }
}

TEST(MathUtilsTest, NegativeAngles) {
    EXPECT_FLOAT_EQ(MathUtils::GetNegativeAngle(-30.0f), -30.0f);
    // The result is the same direction written within (-360, 0]: 90 becomes 90 - 360 = -270, and
    // an angle that is already negative stays.
    EXPECT_FLOAT_EQ(MathUtils::GetNegativeAngle(90.0f), -270.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetNegativeAngle(359.0f), -1.0f);
    float zero = MathUtils::GetNegativeAngle(0.0f);
    EXPECT_EQ(zero, 0.0f);
    // Zero comes back as negative zero. The comparison above treats both zeros as equal, so the
    // sign bit has to be checked by itself.
    EXPECT_TRUE(std::signbit(zero));
}

TEST(MathUtilsTest, ClampAngleKeepsTheAngleOnTheArc) {
    struct Case {
        float angle, min, max, expected;
    };
    // The arc runs upwards from min to max and may pass through 0: from 350 to 20 it is 30 degrees
    // wide. The result always lies between 0 and 360, even when the limits are negative, so -5 on
    // the arc from -10 to 20 gives 355.
    const Case cases[] = {
        {10, 350, 20, 10},    // inside an arc across 0
        {30, 350, 20, 20},    // past the upper end
        {340, 350, 20, 350},  // before the lower end
        {-5, -10, 20, 355},   // negative inputs are wrapped
        {370, 0, 90, 10},    {100, 0, 90, 90}, {45, 0, 90, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(MathUtils::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

TEST(MathUtilsTest, TurnVector3TurnsAboutZThenXThenY) {
    ExpectVec(MathUtils::TurnVector3({1, 0, 0}, {0, 0, 90}), {0, 1, 0});
    ExpectVec(MathUtils::TurnVector3({0, 1, 0}, {90, 0, 0}), {0, 0, 1});
    ExpectVec(MathUtils::TurnVector3({1, 0, 0}, {0, 90, 0}), {0, 0, -1});
    // z first: (1,0,0) becomes (0,1,0), which x then turns to (0,0,1).
    ExpectVec(MathUtils::TurnVector3({1, 0, 0}, {90, 0, 90}), {0, 0, 1});
}

TEST(MathUtilsTest, PolygonSurfaceIgnoresWinding) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        float area;
    };
    // Each shape is listed in both directions because the sum over the edges changes sign with the
    // winding; the area must not. Fewer than three points enclose nothing and give 0.
    const Case cases[] = {
        {"square ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        {"square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f},
        {"triangle ccw", {{0, 0}, {4, 0}, {0, 3}}, 6.0f},
        {"triangle cw", {{0, 0}, {0, 3}, {4, 0}}, 6.0f},
        {"empty", {}, 0.0f},
        {"one point", {{3, 4}}, 0.0f},
        {"two points", {{3, 4}, {-1, 7}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MathUtils::GetPolygonSurface(c.path), c.area);
    }
}

TEST(MathUtilsTest, PointInsideByTheEvenOddRule) {
    const std::vector<Vec2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // A U shape: the notch between x = 1 and 2 above y = 1 is outside.
    const std::vector<Vec2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_TRUE(MathUtils::IsPointInside({1, 1}, square));
    EXPECT_FALSE(MathUtils::IsPointInside({3, 1}, square));
    EXPECT_FALSE(MathUtils::IsPointInside({1, 3}, square));
    EXPECT_FALSE(MathUtils::IsPointInside({-1, 1}, square));
    // On the top edge: the horizontal edge gives NaN and does not flip, the right edge does.
    EXPECT_TRUE(MathUtils::IsPointInside({1, 2}, square));
    // At height 2 the U is cut at x = 0, 1, 2 and 3. Going right from 0.5 crosses three edges and
    // from 2.5 one, both odd and so inside; from 1.5 it crosses two, so the notch is outside.
    EXPECT_TRUE(MathUtils::IsPointInside({0.5f, 2}, u));
    EXPECT_FALSE(MathUtils::IsPointInside({1.5f, 2}, u));
    EXPECT_TRUE(MathUtils::IsPointInside({2.5f, 2}, u));
    // With no edges there is nothing to cross, so an empty polygon contains no point.
    EXPECT_FALSE(MathUtils::IsPointInside({1, 1}, {}));
}

TEST(MathUtilsTest, SegmentEndPointsDifferBetweenTheTwoForms) {
    struct Case {
        const char* name;
        Vec2 p0, p1, p2, p3;
        bool open;    // first form
        bool closed;  // second form
        Vec2 crossing;
    };
    // This value lies far from each crossing in the table, so it shows whether the output argument
    // was written. It must be left alone when the segments do not meet.
    const Vec2 untouched{-99, -99};
    // The first form leaves out a crossing at the start of either segment, p0 or p2, but accepts
    // one at the ends p1 and p3. The second form accepts all four. Both report nothing for
    // parallel lines, even when the segments lie on top of each other, because there is no single
    // crossing point.
    const Case cases[] = {
        {"cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, {1, 1}},
        {"meet at p0", {0, 0}, {1, 1}, {-1, 1}, {1, -1}, false, true, {0, 0}},
        {"meet at p2", {-1, 1}, {1, -1}, {0, 0}, {1, 1}, false, true, {0, 0}},
        {"meet at p1", {-1, -1}, {0, 0}, {-1, 1}, {1, -1}, true, true, {0, 0}},
        {"meet at p3", {-1, 1}, {1, -1}, {1, 1}, {0, 0}, true, true, {0, 0}},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, false, untouched},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, false, untouched},
        {"apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, false, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MathUtils::SegmentIntersects(c.p0, c.p1, c.p2, c.p3), c.open);
        Vec2 crossing = untouched;
        EXPECT_EQ(MathUtils::SegmentIntersects(c.p0, c.p1, c.p2, c.p3, crossing), c.closed);
        ExpectVec(crossing, c.crossing);
    }
}

TEST(MathUtilsTest, ParabolaClampsTheBlendButNotTheArc) {
    const Vec3 start{0, 0, 0};
    const Vec3 end{2, 2, 4};
    ExpectVec(MathUtils::Parabola(start, end, 1.0f, 0.0f), start);
    ExpectVec(MathUtils::Parabola(start, end, 1.0f, 1.0f), end);
    // Halfway, the straight line is at (1, 1, 2) and the arc adds its full height of 1 to y.
    ExpectVec(MathUtils::Parabola(start, end, 1.0f, 0.5f), {1, 2, 2});
    // The blend stops at the end point, but the arc term 4 * (t - t * t) goes on: at 1.5 it is 4 *
    // (1.5 - 2.25) = -3, so y is 2 - 3 = -1. At -0.5 it is also -3, this time below the start.
    ExpectVec(MathUtils::Parabola(start, end, 1.0f, 1.5f), {2, -1, 4});
    ExpectVec(MathUtils::Parabola(start, end, 1.0f, -0.5f), {0, -3, 0});
}

TEST(MathUtilsTest, SmoothCurveSampleCounts) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        float smoothness;
        std::vector<Vec3> expected;
    };
    const std::vector<Vec3> line = {{0, 0, 0}, {3, 0, 0}};
    // The sample count is the number of points times the smoothness, which is rounded and at least
    // 1: two points at 2.4 give 4 samples, evenly spread from 0 to 3. A half rounds to the even
    // number, so 2.5 gives 2 and the 3.5 at the end gives 4. A middle control point pulls the
    // curve without lying on it: halfway, (1, 2, 0) has a weight of one half and gives (1, 1, 0).
    const Case cases[] = {
        {"two points, smoothness 1", line, 1.0f, line},
        {"smoothness below 1 counts as 1", line, 0.2f, line},
        {"2.4 rounds to 2", line, 2.4f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"2.5 rounds to the even 2", line, 2.5f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"three control points",
         {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}},
         1.0f,
         {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}},
        {"one point", {{5, 6, 7}}, 1.0f, {{5, 6, 7}}},
        {"empty", {}, 3.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> curve = MathUtils::MakeSmoothCurve(c.points, c.smoothness);
        ASSERT_EQ(curve.size(), c.expected.size());
        for (size_t i = 0; i < curve.size(); ++i)
            ExpectVec(curve[i], c.expected[i]);
    }
    EXPECT_EQ(MathUtils::MakeSmoothCurve(line, 3.5f).size(), 8u);  // 3.5 rounds to 4
}

TEST(MathUtilsTest, BalancingRandomFollowsTheWeights) {
    engine::Random random(42);
    const std::vector<std::string> items = {"never", "often", "seldom"};
    const std::vector<int> weights = {0, 3, 1};
    std::map<std::string, int> counts;
    for (int i = 0; i < 40000; ++i)
        ++counts[MathUtils::BalancingRandom(items, weights, random)];
    // This uses count() because reading with [] would insert the missing key.
    EXPECT_EQ(counts.count("never"), 0u);
    // With weights of 3 and 1, about 30000 and 10000 of the 40000 draws are expected. The ratio
    // varies by about 0.035 by chance, so 0.15 is a wide margin.
    double ratio = static_cast<double>(counts["often"]) / counts["seldom"];
    EXPECT_NEAR(ratio, 3.0, 0.15);
}

TEST(MathUtilsTest, BalancingRandomRefusesWeightsItCannotDrawFrom) {
    engine::Random random(1);
    LogCapture log;
    // Weights that add up to 0 and a list of weights of a different length both give a default
    // value, here an empty string, and one warning each. A caller cannot tell that from a drawn
    // empty string.
    EXPECT_EQ(MathUtils::BalancingRandom<std::string>({"a", "b"}, {0, 0}, random), "");
    EXPECT_EQ(MathUtils::BalancingRandom<std::string>({"a", "b"}, {1}, random), "");
    EXPECT_EQ(log.Warnings().size(), 2u);
    // A weight of 0 beside a positive one is valid: the item is simply never drawn.
    EXPECT_EQ(MathUtils::BalancingRandom<std::string>({"a", "b"}, {0, 5}, random), "b");
}

TEST(MathUtilsTest, MeshVolumes) {
    // The given y values are replaced by the height: only x and z count.
    EXPECT_FLOAT_EQ(MathUtils::SignedVolumeOfTriangle({1, 9, 0}, {0, -4, 1}, {0, 2, 0}, 6.0f),
                    -1.0f);
    // The same three corners with the first two exchanged give the opposite sign, since the sign
    // follows the winding.
    EXPECT_FLOAT_EQ(MathUtils::SignedVolumeOfTriangle({0, 0, 1}, {1, 0, 0}, {0, 0, 0}, 6.0f), 1.0f);
    const std::vector<Vec3> vertices = {{1, 9, 0}, {0, -4, 1}, {0, 2, 0}, {2, 0, 0}};
    // The single triangle has volume -1. The mesh result drops the sign and multiplies by the
    // scale cubed: 1 * 2 * 2 * 2 = 8.
    EXPECT_FLOAT_EQ(MathUtils::VolumeOfMesh(vertices, {0, 1, 2}, 6.0f, 2.0f), 8.0f);
    // The two triangles are the same with opposite winding, so -1 and 1 cancel. The sign is
    // therefore dropped after the sum, not for each triangle, which would give 2.
    EXPECT_FLOAT_EQ(MathUtils::VolumeOfMesh(vertices, {0, 1, 2, 1, 0, 2}, 6.0f, 1.0f), 0.0f);
    LogCapture log;
    // There are four vertices, so index 4 is one past the last. The whole mesh then counts as 0,
    // with a single warning.
    EXPECT_FLOAT_EQ(MathUtils::VolumeOfMesh(vertices, {0, 1, 4}, 6.0f, 1.0f), 0.0f);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
