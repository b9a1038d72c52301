/*
 * Checks two on-screen helpers, a frame time label and a touch joystick, by stepping frames and
 * reading their public state. The label is read from the engine's GUI list, and the joystick is
 * driven through pointer input or set directly.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "ui/basic_touch_joystick.h"
#include "ui/fps_display.h"

namespace {

using engine::Vec3;

class DeveloperOverlaysTest : public EngineTest {};

TEST_F(DeveloperOverlaysTest, TheFrameTimeLabelClosesATenthOfTheGapEachFrame) {
    GetEngine().GetScreen() = {450, 800, 160.0f};
    auto* display = GetScene().CreateObject("fps")->AddComponent<FPSDisplay>();
    // Starting from zero, the smoothed time reaches 1 - 0.9^22 = 0.9015 of 1/60 s, about 15.02 ms.
    // That prints as 15.0 ms and 1 / 0.01502 = 67 fps. After 21 frames it would still be below
    // 0.9.
    StepFrames(22);
    EXPECT_GT(display->deltaTime, 0.9f / 60.0f);
    EXPECT_LT(display->deltaTime, 1.0f / 60.0f);

    const auto& labels = GetEngine().GetGui().GetLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "15.0 ms (67 fps)");
    EXPECT_EQ(labels[0].y, 200);
    EXPECT_EQ(labels[0].width, 450);
    EXPECT_EQ(labels[0].height, 16);
    EXPECT_EQ(labels[0].fontSize, 40);
}

TEST_F(DeveloperOverlaysTest, ADragMovesTheStickUpToItsLimit) {
    // The first call creates the joystick and later calls return the same one, so the scene holds
    // exactly one.
    BasicTouchJoystick* stick = BasicTouchJoystick::Instance();
    EXPECT_EQ(BasicTouchJoystick::Instance(), stick);
    EXPECT_EQ(GetScene().FindObjectsOfType<BasicTouchJoystick>().size(), 1u);

    engine::Input& input = GetEngine().GetInput();
    input.PressPointer({100, 300});
    StepFrames(1);
    input.MovePointer({200, 300});
    StepFrames(1);
    // The finger moved 100 pixels from where it pressed, but the offset is capped at 70.
    // GetDirection divides by that limit, giving 1.
    EXPECT_EQ(stick->direction, Vec3(70, 0, 0));
    EXPECT_EQ(stick->GetDirection(), Vec3(1, 0, 0));
    input.ReleasePointer({200, 300});
    StepFrames(1);
    EXPECT_EQ(stick->direction, Vec3(0, 0, 0));
}

TEST_F(DeveloperOverlaysTest, SetDirectionTakesTheGroundPlane) {
    BasicTouchJoystick* stick = BasicTouchJoystick::Instance();
    // Height is ignored, which leaves a zero vector here, and that must give zero rather than a
    // division by zero length.
    stick->SetDirection({0, 5, 0});
    EXPECT_EQ(stick->direction, Vec3(0, 0, 0));
    stick->SetDirection({3, 0, 4});
    // The input has length 5, so it becomes (0.6, 0.8) * 70 = (42, 56), with the world's z stored
    // in the stick's y.
    EXPECT_NEAR(stick->direction.x, 42.0f, 1e-4f);
    EXPECT_NEAR(stick->direction.y, 56.0f, 1e-4f);
    EXPECT_EQ(stick->direction.z, 0.0f);
}

}  // namespace
