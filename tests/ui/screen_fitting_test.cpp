/*
 * Checks how cameras, canvases and content adapt to screens of different shapes, along with two
 * small UI helpers. Each test sets the screen size first, then builds cameras or canvases with the
 * fixture's helpers and compares scale factors, viewports or sizes with numbers derived from that
 * screen. The canvas tests pair a viewport that is 80 percent of the screen height with different
 * render modes, so the factor reveals which area was used. The remaining tests cover countdown
 * texts and the test for a pointer over the UI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"
#include "ui/camera_canvas_scaler.h"
#include "ui/i_phone_x_script.h"
#include "ui/ui_utils.h"

using engine::Camera;
using engine::Rect;

namespace {

class ScreenFittingTest : public EngineTest {
protected:
    void SetScreen(int width, int height) { GetEngine().GetScreen() = {width, height, 160.0f}; }
    Camera* MakeCamera(float size) {
        auto* object = GetScene().CreateObject("Main Camera");
        // The tag marks this as the main camera. The tall screen test gives its script no camera
        // and expects it to find this one.
        object->SetTag("MainCamera");
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
    engine::Canvas* MakeScaledCanvas(engine::RenderMode mode, Camera* camera) {
        engine::Canvas* canvas = ui_test::AddCanvas(GetScene(), "canvas");
        canvas->SetRenderMode(mode);
        canvas->SetWorldCamera(camera);
        // The scaler is configured before the build ends, since the tests read the scale factor
        // without stepping a frame.
        GetScene().BeginBuild();
        auto* scaler = canvas->GetGameObject().AddComponent<CameraCanvasScaler>();
        scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        // A match of 1 uses the height alone, so the factor is the available height divided by
        // 1920 and the width plays no part.
        scaler->SetMatchWidthOrHeight(1.0f);
        GetScene().EndBuild();
        return canvas;
    }
};

TEST_F(ScreenFittingTest, ACameraCanvasIsScaledAgainstTheCameraViewport) {
    SetScreen(1080, 2400);
    Camera* camera = MakeCamera(5.0f);
    camera->SetRect({0.0f, 0.1f, 1.0f, 0.8f});
    engine::Canvas* canvas = MakeScaledCanvas(engine::RenderMode::ScreenSpaceCamera, camera);
    // The viewport is 0.8 * 2400 = 1920 pixels high, exactly the reference height, so the factor
    // is 1.
    EXPECT_NEAR(canvas->GetScaleFactor(), 1.0f, 1e-5f);
}

TEST_F(ScreenFittingTest, AnOverlayCanvasIsScaledAgainstTheWholeScreen) {
    SetScreen(1080, 2400);
    Camera* camera = MakeCamera(5.0f);
    camera->SetRect({0.0f, 0.1f, 1.0f, 0.8f});
    engine::Canvas* canvas = MakeScaledCanvas(engine::RenderMode::ScreenSpaceOverlay, camera);
    // The camera's viewport is ignored here: 2400 / 1920 = 1.25.
    EXPECT_NEAR(canvas->GetScaleFactor(), 1.25f, 1e-5f);
    // A camera mode canvas without its camera keeps the full screen too.
    engine::Canvas* orphan = MakeScaledCanvas(engine::RenderMode::ScreenSpaceCamera, nullptr);
    EXPECT_NEAR(orphan->GetScaleFactor(), 1.25f, 1e-5f);
}

TEST_F(ScreenFittingTest, TheTallScreenAdjustmentActsBelowHalfAnAspect) {
    struct Case {
        int width, height;
        float size, scale;
    };
    // 1125 / 2436 is about 0.46 and gets the adjustment. 1080 / 2160 is exactly 0.5, the boundary,
    // and is left alone.
    const Case cases[] = {{1125, 2436, 6.07f, 0.9f}, {1080, 2160, 5.0f, 1.0f}};
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        Camera* camera = MakeCamera(5.0f);
        engine::Canvas* canvas = ui_test::AddCanvas(GetScene(), "canvas");
        auto* content =
            ui_test::AddElement(GetScene(), "content", canvas->GetGameObject(), {0, 0}, {100, 100});
        GetScene().BeginBuild();
        auto* script = GetScene().CreateObject("iphonex")->AddComponent<IPhoneXScript>();
        script->canvasContent = {content};
        GetScene().EndBuild();
        StepFrames(1);
        EXPECT_NEAR(camera->GetOrthographicSize(), c.size, 1e-2f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(content->GetTransform().GetLocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(content->GetTransform().GetLocalScale().z, c.scale);
        // The reference was never set by the test, so the script found the camera itself.
        EXPECT_EQ(script->mainCamera.Get(), camera);
        // The objects of this round are destroyed and a frame is stepped to let that take effect,
        // so that the next round's script cannot pick up the old camera.
        GetScene().Destroy(&camera->GetGameObject());
        GetScene().Destroy(&canvas->GetGameObject());
        GetScene().Destroy(&script->GetGameObject());
        StepFrames(1);
    }
}

TEST_F(ScreenFittingTest, WithoutACameraTheTallScreenAdjustmentDoesNothing) {
    // This size would trigger the adjustment, so the missing camera is the only reason for nothing
    // to happen.
    SetScreen(1125, 2436);
    auto* script = GetScene().CreateObject("iphonex")->AddComponent<IPhoneXScript>();
    StepFrames(1);
    EXPECT_FALSE(script->mainCamera);
}

TEST_F(ScreenFittingTest, ForceRatioLetterboxesNarrowScreensOnly) {
    SetScreen(1000, 2500);
    Camera* first = MakeCamera(5.0f);
    Camera* second = GetScene().CreateObject("ui camera")->AddComponent<Camera>();
    // The screen's aspect is 1000 / 2500 = 0.4 against a wanted 1 / 2 = 0.5. The height shrinks to
    // 0.4 / 0.5 = 0.8, and the remaining 0.2 is split into bars of 0.1 above and below, for each
    // camera in the list.
    UIUtils::ForceRatio({first, second}, 1.0f, 2.0f);
    for (Camera* camera : {first, second}) {
        Rect rect = camera->GetRect();
        EXPECT_FLOAT_EQ(rect.x, 0.0f);
        EXPECT_NEAR(rect.y, 0.1f, 1e-6f);
        EXPECT_FLOAT_EQ(rect.width, 1.0f);
        EXPECT_NEAR(rect.height, 0.8f, 1e-6f);
    }
    SetScreen(1536, 2048);
    Camera* tablet = GetScene().CreateObject("tablet")->AddComponent<Camera>();
    UIUtils::ForceRatio({tablet}, 1.0f, 2.0f);
    // At 1536 / 2048 = 0.75 the screen is wider than the ratio, so the viewport stays full and no
    // side bars are added.
    EXPECT_EQ(tablet->GetRect(), (Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    UIUtils::ForceRatio({}, 1.0f, 2.0f);  // no camera: nothing to do
}

TEST_F(ScreenFittingTest, CountDownTexts) {
    // Fractions of a second are dropped, so 59.9 shows 59 and anything under one second shows
    // nothing. Minutes appear from 60 s on and are not turned into hours. Seconds keep two digits.
    const std::vector<std::pair<float, std::string>> cases = {
        {65.5f, "1 : 05"},    {59.9f, "59"},       {5.0f, "05"},      {0.4f, ""},
        {3600.0f, "60 : 00"}, {600.0f, "10 : 00"}, {75.0f, "1 : 15"}, {10.0f, "10"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(UIUtils::GetCountDownText(time), text) << time;
}

TEST_F(ScreenFittingTest, ThePointerIsOverTheUIOnAnyPointerTargetOnly) {
    SetScreen(400, 800);
    GetScene().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Canvas* canvas = ui_test::AddCanvas(GetScene(), "canvas");
    // Centred 300 above the middle of an 800 pixel screen, the panel covers heights 600 to 800
    // across the full width. The decoration below covers 0 to 200.
    auto* panel =
        ui_test::AddImage(GetScene(), "panel", canvas->GetGameObject(), {0, 300}, {400, 200});
    panel->SetColor({0.0f, 0.0f, 0.0f, 0.0f});  // transparent, still a target
    auto* decoration =
        ui_test::AddImage(GetScene(), "score", canvas->GetGameObject(), {0, -300}, {400, 200});
    decoration->SetRaycastTarget(false);
    // The three points hit the panel, the empty middle and the decoration, which is no raycast
    // target. The z of 5 in the first makes no difference.
    EXPECT_TRUE(UIUtils::IsPointerOverUIObject({200.0f, 700.0f, 5.0f}));
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject({200.0f, 400.0f, 0.0f}));
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject({200.0f, 100.0f, 0.0f}));
}

}  // namespace
