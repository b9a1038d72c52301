/*
 * Splits outlines into triangles and checks the convexity answer, the number of triangles and that
 * their areas add up to the outline's own. An outline of n points yields n - 2 triangles, here
 * even with a point in the middle of a straight side, while points all on one line yield none.
 */
#include "engine/physics/polygon_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Vec2;

namespace {

struct OutlineCase {
    const char* name;
    std::vector<Vec2> points;
    bool convex;
    size_t triangles;
};

class PolygonPiecesTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(PolygonPiecesTest, TrianglesCoverTheOutlineExactly) {
    const OutlineCase& c = GetParam();
    EXPECT_EQ(engine::IsConvex(c.points), c.convex);
    auto triangles = engine::Triangulate(c.points);
    EXPECT_EQ(triangles.size(), c.triangles);
    float covered = 0.0f;
    for (const auto& t : triangles) {
        float area = engine::SignedDoubleArea({t.begin(), t.end()});
        // The triangles have to run counterclockwise even when the outline is clockwise.
        EXPECT_GT(area, 0.0f);
        covered += area;
    }
    // Both sides are doubled areas, so the factor cancels. The clockwise square gives -2, hence
    // the absolute value.
    EXPECT_NEAR(covered, std::fabs(engine::SignedDoubleArea(c.points)), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonPiecesTest,
    testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 2},
                    OutlineCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 2},
                    OutlineCase{
                        "LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, false, 4},
                    OutlineCase{"FlatCorner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, true, 3},
                    OutlineCase{"Line", {{0, 0}, {1, 0}, {2, 0}}, false, 0}),
    [](const testing::TestParamInfo<OutlineCase>& param) { return param.param.name; });

}  // namespace
