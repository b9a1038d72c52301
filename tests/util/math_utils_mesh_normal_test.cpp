/*
 * Checks that the normal at a hit on a mesh is blended from the three corner normals, scaled to
 * length 1 and turned by the object's rotation.
 */
#include <gtest/gtest.h>

#include "util/math_utils.h"

namespace {

using engine::Vec3;

TEST(MeshColliderNormalTest, WeightsTheTrianglesNormalsAndTurnsThemToWorld) {
    std::vector<Vec3> normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}};
    // Three indices make a triangle, so triangle 1 uses normals 1, 3 and 2.
    std::vector<int> triangles = {0, 1, 2, 1, 3, 2};
    struct Case {
        int triangle;
        Vec3 barycentric;
        float rotation;
        Vec3 expected;
    };
    // Weights of one half on (1,0,0) and (0,1,0) give (0.5, 0.5, 0), which becomes 0.7071 on both
    // axes at length 1. A turn of 90 degrees about z takes x to y. An index past the last triangle
    // gives a zero vector.
    const Case cases[] = {
        {0, {1, 0, 0}, 0.0f, {1, 0, 0}},  {0, {0.5f, 0.5f, 0}, 0.0f, {0.70710677f, 0.70710677f, 0}},
        {0, {1, 0, 0}, 90.0f, {0, 1, 0}}, {1, {0.5f, 0.5f, 0}, 0.0f, {0, 1, 0}},
        {2, {1, 0, 0}, 0.0f, {0, 0, 0}},  // no such triangle
    };
    for (const Case& c : cases) {
        Vec3 n = MathUtils::GetMeshColliderNormal(
            {&normals, &triangles, c.triangle, c.barycentric, c.rotation});
        EXPECT_NEAR(n.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(n.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(n.z, c.expected.z, 1e-5f);
    }
}

}  // namespace
