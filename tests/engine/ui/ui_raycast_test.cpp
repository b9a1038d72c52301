/*
 * Casts screen points into the UI and compares the names of what was hit, front to back. Each test
 * builds its own canvases on a 400 by 800 screen, then checks the order of the hits or switches
 * one thing at a time to see which hits vanish or return. No frames are stepped, so the raycast
 * has to read the scene as it stands.
 */
#include "engine/ui/ui_raycast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"

using engine::CanvasGroup;
using engine::Image;
using engine::RaycastResult;
using engine::Vec2;

namespace {

class UIRaycastTest : public EngineTest {
protected:
    UIRaycastTest() { GetEngine().GetScreen() = {400, 800, 160.0f}; }

    // Gives one name per hit, so an object with two graphics appears twice.
    std::vector<std::string> HitNames(Vec2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit :
             engine::RaycastUI(GetScene(), GetEngine().GetScreen(), point)) {
            names.push_back(hit.gameObject->GetName());
        }
        return names;
    }
};

TEST_F(UIRaycastTest, HitsAreTopmostFirstAcrossCanvasesAndHierarchy) {
    engine::Canvas* low = ui_test::AddCanvas(GetScene(), "low", 0);
    engine::Canvas* high = ui_test::AddCanvas(GetScene(), "high", 5);
    ui_test::AddImage(GetScene(), "high panel", high->GetGameObject(), {0, 0}, {100, 100});
    Image* back = ui_test::AddImage(GetScene(), "back", low->GetGameObject(), {0, 0}, {300, 300});
    ui_test::AddImage(GetScene(), "front", back->GetGameObject(), {0, 0}, {50, 50});
    // Transparent elements still catch the pointer.
    back->SetColor({0.0f, 0.0f, 0.0f, 0.0f});

    // The canvas with the higher order comes first, and within a canvas a child precedes its
    // parent. The second point, x = 320, is past the right edges of the high panel (250) and the
    // front image (225) but inside the back one (350).
    EXPECT_EQ(HitNames({200, 400}), (std::vector<std::string>{"high panel", "front", "back"}));
    EXPECT_EQ(HitNames({200 + 120, 400}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(HitNames({5, 5}).empty());
}

TEST_F(UIRaycastTest, TargetsGroupsRaycastersAndActivationDecide) {
    engine::Canvas* canvas = ui_test::AddCanvas(GetScene(), "canvas");
    Image* panel =
        ui_test::AddImage(GetScene(), "panel", canvas->GetGameObject(), {0, 0}, {200, 200});
    Image* icon = ui_test::AddImage(GetScene(), "icon", panel->GetGameObject(), {0, 0}, {20, 20});
    auto* label = icon->GetGameObject().AddComponent<engine::Text>();
    // The icon counts twice because it carries both an image and a text.
    ASSERT_EQ(HitNames({200, 400}), (std::vector<std::string>{"icon", "icon", "panel"}));

    // Takes out the two icon hits in different ways: the text stays enabled but is no target,
    // while the image is disabled.
    label->SetRaycastTarget(false);
    icon->SetEnabled(false);
    EXPECT_EQ(HitNames({200, 400}), (std::vector<std::string>{"panel"}));

    auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_TRUE(HitNames({200, 400}).empty());
    // A group that ignores its parents blocks again below a non-blocking one.
    icon->SetEnabled(true);
    auto* inner = icon->GetGameObject().AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitNames({200, 400}), (std::vector<std::string>{"icon"}));
    // With the outer group disabled the panel blocks again; the icon is unaffected, as its own
    // group ignores the outer one.
    group->SetEnabled(false);
    EXPECT_EQ(HitNames({200, 400}), (std::vector<std::string>{"icon", "panel"}));
    // An alpha of zero hides but still blocks.
    group->SetEnabled(true);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);
    EXPECT_EQ(HitNames({200, 400}), (std::vector<std::string>{"icon", "panel"}));

    // Deactivating the panel removes the icon below it too, even though the icon's group ignores
    // its parents.
    panel->GetGameObject().SetActive(false);
    EXPECT_TRUE(HitNames({200, 400}).empty());
    panel->GetGameObject().SetActive(true);
    // Without an enabled raycaster the whole canvas is passed over, whatever its elements allow.
    canvas->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({200, 400}).empty());
}

TEST_F(UIRaycastTest, ACameraCanvasIsHitOnlyInsideItsViewportAndBelowOverlays) {
    auto* cameraObject = GetScene().CreateObject("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The viewport is the middle half of the screen's height: from 800 * 0.25 = 200 to 600 pixels.
    camera->SetRect({0.0f, 0.25f, 1.0f, 0.5f});
    engine::Canvas* game = ui_test::AddCanvas(GetScene(), "game", 100);
    game->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    game->SetWorldCamera(camera);
    ui_test::AddElement(GetScene(), "full", game->GetGameObject(), {0, 0}, {0, 0})->Stretch();
    // Child 0 is the stretched element added just above, the only child of this canvas.
    game->GetGameObject().GetTransform().GetChild(0)->GetGameObject().AddComponent<Image>();
    engine::Canvas* overlay = ui_test::AddCanvas(GetScene(), "overlay", 0);
    ui_test::AddImage(GetScene(), "popup", overlay->GetGameObject(), {0, 0}, {10, 10});

    // The overlay wins although its order is 0 against 100: the render mode is compared before the
    // sorting order.
    EXPECT_EQ(HitNames({200, 400}), (std::vector<std::string>{"popup", "full"}));
    EXPECT_EQ(HitNames({200, 250}), (std::vector<std::string>{"full"}));
    // At y = 100 the point is below the viewport, so even an element filling the whole canvas is
    // not hit.
    EXPECT_TRUE(HitNames({200, 100}).empty());
}

}  // namespace
