/*
 * Checks where anchors, pivot, position, size and parent scale put an element, measured in canvas
 * units from the bottom left of the root canvas. The fixture sets up a canvas of known size, and
 * the tests compare corners or points worked out by hand.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

namespace {

class RectTransformTest : public EngineTest {
protected:
    RectTransformTest() {
        GetEngine().GetScreen() = {1080, 1920, 160.0f};
        canvas_ = ui_test::AddCanvas(GetScene(), "canvas");
        canvas_->SetScaleFactor(2.0f);  // 540 x 960 canvas units
    }
    engine::Canvas* canvas_;
};

// Corner 0 is the lower left and corner 2 the upper right; for an unrotated rectangle these two
// fix the rest.
void ExpectCorners(const RectTransform& rect, Vec2 min, Vec2 max) {
    Vec2 corners[4];
    rect.GetCanvasCorners(corners);
    EXPECT_NEAR(corners[0].x, min.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, min.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, max.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, max.y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheElement) {
    engine::GameObject& root = canvas_->GetGameObject();
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 min, max;
    };
    // The size is added to the span between the anchors, and the pivot is placed relative to that
    // span. In the first case the anchors meet at (270, 480), so a 100 by 50 element starts at 270
    // - 50 = 220 and 480 - 25 = 455.
    const Case cases[] = {
        // Centred: the pivot at the canvas centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455}, {320, 505}},
        // Top bar: anchored to the top edge, pivot at its top, 30 units down.
        {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -30}, {0, 120}, {0, 810}, {540, 930}},
        // Stretched with margins of 10.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {530, 950}},
        // Bottom left corner, pivot bottom left.
        {{0, 0}, {0, 0}, {0, 0}, {5, 7}, {40, 40}, {5, 7}, {45, 47}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = ui_test::AddElement(GetScene(), "e", root, c.position, c.size);
        // The anchors and pivot change after position and size were given; the expected corners
        // need those stored values to stay as they are.
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        ExpectCorners(*rect, c.min, c.max);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsScaleAndCanvasPoints) {
    engine::GameObject& root = canvas_->GetGameObject();
    RectTransform* panel = ui_test::AddElement(GetScene(), "panel", root, {0, 0}, {200, 100});
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform* child =
        ui_test::AddElement(GetScene(), "child", panel->GetGameObject(), {0, 0}, {0, 0});
    child->SetAnchors({1, 1}, {1, 1});
    // The panel's top right corner: 50 and 25 units from the centre after the half scale.
    Vec2 position = child->GetCanvasPosition();
    EXPECT_NEAR(position.x, 270.0f + 50.0f, 1e-3f);
    EXPECT_NEAR(position.y, 480.0f + 25.0f, 1e-3f);

    // The target is 50 and 25 canvas units back from the anchor at the panel's corner. The
    // anchored position is in the panel's own units, so the half scale doubles them to 100 and 50.
    child->SetCanvasPosition({270.0f, 480.0f});
    EXPECT_NEAR(child->GetAnchoredPosition().x, -100.0f, 1e-3f);
    EXPECT_NEAR(child->GetAnchoredPosition().y, -50.0f, 1e-3f);
    EXPECT_EQ(child->GetRootCanvas(), canvas_);
    EXPECT_EQ(child->GetParentRect(), panel);
}

TEST_F(RectTransformTest, TheRootCanvasCoversTheScreenInCanvasUnits) {
    auto* rect = canvas_->GetComponent<RectTransform>();
    // The root rectangle starts at zero, not centred on its pivot: 1080 / 2 by 1920 / 2.
    EXPECT_EQ(rect->GetRect(), (Rect{0.0f, 0.0f, 540.0f, 960.0f}));
    EXPECT_TRUE(canvas_->IsRootCanvas());
}

}  // namespace
