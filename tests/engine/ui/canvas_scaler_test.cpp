/*
 * Checks how a canvas's scale factor is worked out from the screen size and how it reaches the
 * canvas. The first test calls the static calculation directly with fixed sizes; the second runs
 * the component, changes the screen or the settings, and steps a frame so that the scaler passes
 * them on.
 */
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"

using engine::CanvasScaler;
using engine::ScaleMode;
using engine::ScreenMatchMode;
using engine::Vec2;

namespace {

class CanvasScalerTest : public EngineTest {};

TEST_F(CanvasScalerTest, FactorsFollowTheMatchModes) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float factor;
    };
    const Vec2 reference{1080.0f, 1920.0f};
    // Take w and h as the ratios of screen to reference width and height. A weight of 0 gives w, 1
    // gives h, and 0.5 their geometric mean: 1080x2400 has w = 1 and h = 1.25, hence sqrt(1.25).
    // Expand takes the smaller ratio, Shrink the larger.
    const Case cases[] = {
        {{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.25f},
        {{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
        {{540, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(0.5f)},
        {{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 3.0f, 1.25f},  // weight clamped
        {{1080, 2400}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {{2160, 2400}, ScreenMatchMode::Expand, 0.0f, 1.25f},
        {{1080, 2400}, ScreenMatchMode::Shrink, 0.0f, 1.25f},
        {{540, 960}, ScreenMatchMode::Shrink, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, reference, c.mode, c.match),
                    c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(CanvasScalerTest, TheScalerSetsItsCanvasFromTheScreenEveryFrame) {
    GetEngine().GetScreen() = {1080, 2400, 160.0f};
    engine::Canvas* canvas = ui_test::AddCanvas(GetScene(), "canvas");
    GetScene().BeginBuild();
    auto* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
    scaler->SetReferencePixelsPerUnit(50.0f);
    GetScene().EndBuild();
    // No frame has been stepped, so the factor must be in place once the build ends: 2400 / 1920 =
    // 1.25.
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.25f);
    EXPECT_FLOAT_EQ(canvas->GetReferencePixelsPerUnit(), 50.0f);
    EXPECT_FLOAT_EQ(canvas->GetCanvasSize().y, 1920.0f);

    // The height still decides: 1200 / 1920 = 0.625.
    GetEngine().GetScreen() = {540, 1200, 160.0f};
    StepFrames(1);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.625f);

    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(3.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 3.0f);
    // Disabling puts the canvas back to 1 at once, without waiting for a frame.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.0f);
}

}  // namespace
