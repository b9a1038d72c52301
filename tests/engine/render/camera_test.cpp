/*
 * Checks the conversions between world, screen and viewport coordinates, and the lookup of the
 * main camera. The expected numbers come from the orthographic size, which is half the visible
 * height in world units, and from the screen's pixel size. Some calls take the screen as an
 * argument, while the viewport ones read the engine's own, so that test sets it first.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using engine::Camera;
using engine::Rect;
using engine::Screen;
using engine::Vec3;

namespace {

class CameraTest : public EngineTest {
protected:
    // The tag is what lets Camera::GetMain find this camera. The scene's object holds the
    // component, so callers only borrow the pointer.
    Camera* MakeCamera(Vec3 position, float size) {
        auto* object = GetScene().CreateObject("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform().SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
    Screen screen_{1080, 1920, 160.0f};
};

TEST_F(CameraTest, MapsTheViewOntoTheScreenAndBack) {
    Camera* camera = MakeCamera({2.0f, 10.0f, -10.0f}, 8.0f);
    // 1920 pixels show 16 units: 120 pixels per unit, the camera's position at the centre.
    EXPECT_FLOAT_EQ(camera->GetPixelsPerUnit(screen_), 120.0f);
    // Screen z is the distance in front of the camera: 0 - (-10) = 10.
    Vec3 centre = camera->WorldToScreenPoint({2.0f, 10.0f, 0.0f}, screen_);
    EXPECT_FLOAT_EQ(centre.x, 540.0f);
    EXPECT_FLOAT_EQ(centre.y, 960.0f);
    EXPECT_FLOAT_EQ(centre.z, 10.0f);
    // Half the width is 540 / 120 = 4.5 units and half the height is 8, so this is the top left
    // corner. Screen y grows upwards here, hence 1920 at the top.
    Vec3 corner = camera->WorldToScreenPoint({2.0f - 4.5f, 10.0f + 8.0f, 0.0f}, screen_);
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 1920.0f, 1e-3f);
    Vec3 back = camera->ScreenToWorldPoint({0.0f, 1920.0f, 10.0f}, screen_);
    EXPECT_NEAR(back.x, -2.5f, 1e-4f);
    EXPECT_NEAR(back.y, 18.0f, 1e-4f);
    EXPECT_NEAR(back.z, 0.0f, 1e-4f);
}

TEST_F(CameraTest, AViewportRectangleNarrowsThePictureAndItsAspect) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    // The rectangle is in fractions of the screen, measured from the bottom: 0.1 * 1920 = 192 and
    // 0.8 * 1920 = 1536.
    camera->SetRect({0.0f, 0.1f, 1.0f, 0.8f});
    Rect pixels = camera->GetPixelRect(screen_);
    EXPECT_NEAR(pixels.y, 192.0f, 1e-3f);
    EXPECT_NEAR(pixels.width, 1080.0f, 1e-3f);
    EXPECT_NEAR(pixels.height, 1536.0f, 1e-3f);
    EXPECT_NEAR(camera->GetAspect(screen_), 1080.0f / 1536.0f, 1e-5f);
    Vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}, screen_);
    EXPECT_NEAR(centre.y, 192.0f + 768.0f, 1e-3f);
}

TEST_F(CameraTest, TheMainCameraIsTheActiveOneTaggedSo) {
    auto* other = GetScene().CreateObject("Other")->AddComponent<Camera>();
    // A camera without the tag is not used as a fallback.
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera* main = MakeCamera({}, 5.0f);
    EXPECT_EQ(Camera::GetMain(), main);
    // Deactivating the object is enough to hide its camera from the lookup, though the tag stays.
    main->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    EXPECT_NE(other, nullptr);
}

TEST_F(CameraTest, ViewportPointsUseTheEngineScreen) {
    GetEngine().GetScreen() = {1000, 2000, 160.0f};
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, 10.0f);
    // Half the height is 10 units and the aspect is 1000 / 2000, so the right edge lies 5 units
    // from the centre.
    Vec3 topRight = camera->ViewportToWorldPoint({1.0f, 1.0f, 10.0f});
    EXPECT_NEAR(topRight.x, 5.0f, 1e-4f);
    EXPECT_NEAR(topRight.y, 10.0f, 1e-4f);
    Vec3 viewport = camera->WorldToViewportPoint({0.0f, -10.0f, 0.0f});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.y, 0.0f, 1e-5f);
}

}  // namespace
