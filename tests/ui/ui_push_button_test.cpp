/*
 * Checks how a push button moves its face and switches its shadow, both through real pointer input
 * and through direct calls. The constructor builds a button with a shadow and a face as children
 * and hands both to the component. The face rests 16 units up and drops to 9 when pressed. Touch
 * handlers change face and shadow together, whereas the forced moves touch the face alone, and
 * showing the button again restores both.
 */
#include "ui/ui_push_button.h"

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"

using engine::Vec2;

namespace {

class UIPushButtonTest : public EngineTest {
protected:
    // The base class is constructed first, so the engine and the scene can already be used here.
    // The pointers below have no initial values and are set in this body.
    UIPushButtonTest() {
        GetEngine().GetScreen() = {400, 800, 160.0f};
        GetScene().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = ui_test::AddCanvas(GetScene(), "canvas");
        // The references are filled in between BeginBuild() and EndBuild(), so that the component
        // has them by the time the build ends. Keep new parts of the button inside this bracket.
        GetScene().BeginBuild();
        screen_ =
            ui_test::AddElement(GetScene(), "screen", canvas->GetGameObject(), {0, 0}, {400, 800})
                ->GetGameObject()
                .GetComponent<engine::RectTransform>();
        // The image gives the button its area for hits. Button and UIPushButton sit on this same
        // object, and the shadow and face below it have the same size of 120 by 80.
        auto* hit =
            ui_test::AddImage(GetScene(), "button", screen_->GetGameObject(), {0, 0}, {120, 80});
        button_ = hit->GetGameObject().AddComponent<engine::Button>();
        shadow_ = ui_test::AddImage(GetScene(), "shadow", hit->GetGameObject(), {0, 0}, {120, 80});
        face_ = ui_test::AddElement(GetScene(), "face", hit->GetGameObject(), {0, 0}, {120, 80});
        push_ = hit->GetGameObject().AddComponent<UIPushButton>();
        push_->references.buttonTransform = face_;
        push_->references.shadowImage = shadow_;
        GetScene().EndBuild();
    }
    Vec2 FacePosition() const { return face_->GetAnchoredPosition(); }

    engine::RectTransform* screen_;
    engine::Button* button_;
    engine::Image* shadow_;
    engine::RectTransform* face_;
    UIPushButton* push_;
};

TEST_F(UIPushButtonTest, DropsWithoutItsShadowWhilePressedAndIsUpWheneverShown) {
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 16.0f}));
    EXPECT_TRUE(shadow_->IsEnabled());

    // The button is centred on a screen of 400 by 800, so (200, 400) hits its middle.
    GetEngine().GetInput().PressPointer({200, 400});
    StepFrames(1);
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 9.0f}));
    EXPECT_FALSE(shadow_->IsEnabled());

    // The screen is hidden while the finger is down and shown again later.
    screen_->GetGameObject().SetActive(false);
    // The release arrives while the screen is hidden, so the button cannot rely on it to come up.
    // Being shown again must reset the face to 16 and bring the shadow back.
    GetEngine().GetInput().ReleasePointer({200, 400});
    StepFrames(1);
    screen_->GetGameObject().SetActive(true);
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 16.0f}));
    EXPECT_TRUE(shadow_->IsEnabled());
}

TEST_F(UIPushButtonTest, ANonInteractableButtonStaysUpButStillReleases) {
    button_->SetInteractable(false);
    // A press is ignored while the button is not interactable: neither the face nor the shadow
    // changes.
    push_->OnTouchPress();
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 16.0f}));
    EXPECT_TRUE(shadow_->IsEnabled());
    // ForcePress() skips the check for interactable and lowers the face, yet leaves the shadow on.
    // The release must work in this state too, or a button disabled while down would stay stuck at
    // 9.
    push_->ForcePress();
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 9.0f}));
    EXPECT_TRUE(shadow_->IsEnabled());
    push_->OnTouchRelease();
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 16.0f}));
}

TEST_F(UIPushButtonTest, ForcedMovesLeaveTheShadowAlone) {
    push_->OnTouchPress();
    // The touch press switched the shadow off, and ForceRelease() raises the face without
    // switching it on again.
    push_->ForceRelease();
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 16.0f}));
    EXPECT_FALSE(shadow_->IsEnabled());
}

}  // namespace
