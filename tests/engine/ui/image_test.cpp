/*
 * Builds image meshes for given rectangles and checks their corners, texture coordinates, index
 * counts and area, with no drawing involved. The helpers make a filled image and turn an image
 * into a mesh; the tests then cover linear fills, radial fills, and the sliced and simple types.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/sprite_library.h"
#include "support/engine_fixture.h"

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Rect;
using engine::UIMesh;
using engine::Vec2;

namespace {

class ImageTest : public EngineTest {
protected:
    Image* MakeFilled(FillMethod method, int origin, float amount) {
        auto* image = GetScene().CreateObject("image")->AddComponent<Image>();
        image->SetType(ImageType::Filled);
        image->SetFillMethod(method);
        image->SetFillOrigin(origin);
        image->SetFillAmount(amount);
        return image;
    }
    // The default rectangle is 100 by 100 around the origin, so a fill amount reads directly as
    // units: 0.25 is 25 units wide, or 2500 in area.
    UIMesh Mesh(const Image& image, Rect rect = {-50.0f, -50.0f, 100.0f, 100.0f}) {
        UIMesh mesh;
        image.BuildMesh(rect, 100.0f, mesh);
        return mesh;
    }
};

TEST_F(ImageTest, LinearFillsCoverTheirFractionFromTheOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 min, max;  // of the filled part
    };
    // Origin 0 starts at the left or bottom edge, origin 1 at the right or top. A quarter from the
    // right therefore runs from x = 25 to 50.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {-50, -50}, {-25, 50}},
        {FillMethod::Horizontal, 1, 0.25f, {25, -50}, {50, 50}},
        {FillMethod::Vertical, 0, 0.5f, {-50, -50}, {50, 0}},
        {FillMethod::Vertical, 1, 0.5f, {-50, 0}, {50, 50}},
    };
    for (const Case& c : cases) {
        UIMesh mesh = Mesh(*MakeFilled(c.method, c.origin, c.amount));
        // The checks below index vertices 0 and 2, the lower left and upper right corners, so a
        // wrong count has to stop the test first.
        ASSERT_EQ(mesh.positions.size(), 4u);
        EXPECT_EQ(mesh.positions[0], c.min);
        EXPECT_EQ(mesh.positions[2], c.max);
        // The picture is cut, not squeezed: texture coordinates follow the positions.
        EXPECT_FLOAT_EQ(mesh.uvs[2].x, (c.max.x + 50.0f) / 100.0f);
        EXPECT_FLOAT_EQ(mesh.uvs[2].y, (c.max.y + 50.0f) / 100.0f);
    }
}

TEST_F(ImageTest, RadialFillsSweepTheirShareOfTheRectangle) {
    for (float amount : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        for (int origin = 0; origin < 4; ++origin) {
            UIMesh mesh = Mesh(*MakeFilled(FillMethod::Radial360, origin, amount));
            if (amount == 0.0f) {
                EXPECT_TRUE(mesh.indices.empty());
            }
            // The fill goes by angle, and equal angles cut unequal areas from a square. An amount
            // of 0.3 is therefore only held between the areas of a quarter and a half turn.
            if (amount == 0.3f) {
                EXPECT_GT(mesh.GetArea(), 2500.0f);
                EXPECT_LT(mesh.GetArea(), 5000.0f);
            }
            // From an edge's middle, each eighth of a turn ends at a corner or an edge's middle,
            // so those amounts cover exactly their share.
            if (amount == 0.125f || amount == 0.5f || amount == 1.0f) {
                // An eighth from the middle of an edge is a triangle with two sides of 50, so
                // 1250, which is 10000 * 0.125.
                EXPECT_NEAR(mesh.GetArea(), 10000.0f * amount, 1e-1f) << amount << " " << origin;
            }
        }
    }
}

TEST_F(ImageTest, AClockwiseFillFromTheBottomGrowsTowardsTheLeft) {
    // The direction is not set, so this also pins clockwise as the default. A quarter turn from
    // the bottom middle ends at the left middle and fills the lower left quarter.
    Image* image = MakeFilled(FillMethod::Radial360, 0, 0.25f);
    UIMesh mesh = Mesh(*image);
    float minX = 1e9f, maxX = -1e9f;
    for (Vec2 p : mesh.positions) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, -50.0f, 1e-4f);
    EXPECT_NEAR(maxX, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.GetArea(), 2500.0f, 1e-2f);

    image->SetFillClockwise(false);
    mesh = Mesh(*image);
    minX = 1e9f;
    for (Vec2 p : mesh.positions)
        minX = std::min(minX, p.x);
    EXPECT_NEAR(minX, 0.0f, 1e-4f);
}

TEST_F(ImageTest, SlicedImagesKeepTheirCornersAndSimpleOnesCanKeepTheirAspect) {
    auto* image = GetScene().CreateObject("button")->AddComponent<Image>();
    image->SetSprite(engine::SpriteLibrary::Default().Get("rounded_rect"));
    image->SetType(ImageType::Sliced);
    UIMesh mesh = Mesh(*image, {0.0f, 0.0f, 300.0f, 100.0f});
    // Nine cells of two triangles each, with three indices per triangle.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    // A border of 24 sprite pixels at 100 pixels per unit over a reference of 100 units.
    EXPECT_FLOAT_EQ(mesh.positions[1].x, 24.0f);
    EXPECT_NEAR(mesh.GetArea(), 30000.0f, 1e-1f);

    image->SetType(ImageType::Simple);
    image->SetPreserveAspect(true);
    mesh = Mesh(*image, {0.0f, 0.0f, 300.0f, 100.0f});
    // The sprite is fitted as a square: the height limits it to 100 units, and the 200 left over
    // are split evenly, so it spans x = 100 to 200.
    EXPECT_EQ(mesh.positions[0], (Vec2{100.0f, 0.0f}));
    EXPECT_EQ(mesh.positions[2], (Vec2{200.0f, 100.0f}));
}

}  // namespace
