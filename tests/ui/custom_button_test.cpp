/*
 * Exercises a button whose face drops onto its shadow when pressed and which recolours all its
 * parts when disabled. The fixture builds a complete button in a scene, fills in its references
 * and steps one frame so that it captures its resting look. Tests then press it through the
 * pointer input or by calling its touch methods directly, and compare positions, shadow distance
 * and colours with that captured state. The last test builds a second, plain button without a
 * shadow to cover the fallback.
 */
#include "ui/custom_button.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"

using engine::Color;
using engine::Vec2;

namespace {

class CustomButtonTest : public EngineTest {
protected:
    CustomButtonTest() {
        // On this 400 x 800 screen the canvas centre is pixel (200, 400), so the face, placed 20
        // above it, is centred on (200, 420).
        GetEngine().GetScreen() = {400, 800, 160.0f};
        GetScene().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        canvas_ = ui_test::AddCanvas(GetScene(), "canvas");
        GetScene().BeginBuild();
        shadowImage_ =
            ui_test::AddImage(GetScene(), "shadow", canvas_->GetGameObject(), {0, 0}, {100, 60});
        shadowImage_->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
        face_ = ui_test::AddImage(GetScene(), "face", canvas_->GetGameObject(), {0, 20}, {100, 60});
        face_->SetColor({0.9f, 0.3f, 0.1f, 1.0f});
        button_ = face_->GetGameObject().AddComponent<engine::Button>();
        shadow_ = face_->GetGameObject().AddComponent<engine::Shadow>();
        // The drop comes from this distance: the pressed position is 20 - 8 = 12.
        shadow_->SetEffectDistance({0.0f, -8.0f});
        label1_ = AddLabel("label1", {1.0f, 1.0f, 1.0f, 1.0f});
        label2_ = AddLabel("label2", {0.0f, 0.0f, 1.0f, 1.0f});
        inside_ = ui_test::AddImage(GetScene(), "icon", face_->GetGameObject(), {0, 0}, {20, 20});
        inside_->SetColor({0.5f, 0.5f, 0.0f, 1.0f});
        custom_ = face_->GetGameObject().AddComponent<CustomButton>();
        // The component is added before its references are known, so they are filled in before
        // EndBuild and the first frame, when the button reads them.
        CustomButton::EditorReferences& r = custom_->references;
        r.button = button_;
        r.buttonTransform = face_->GetRectTransform();
        r.shadow = shadow_;
        r.ShadowImage = shadowImage_;
        // The order matters, because the first label's colour is the one restored to all labels.
        r.Texts = {label1_, label2_};
        r.InsideImages = {inside_};
        // The four disabled colours differ from each other and from the normal ones, so a part
        // given the wrong colour shows up.
        r.DisabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
        r.DisabledColorShadow = {0.3f, 0.3f, 0.3f, 1.0f};
        r.DisabledColorInsideImages = {0.6f, 0.6f, 0.6f, 1.0f};
        r.DisablesColorTexts = {0.7f, 0.7f, 0.7f, 1.0f};
        GetScene().EndBuild();
        StepFrames(1);  // the colours and positions are taken before the first frame
    }
    engine::Text* AddLabel(const char* name, Color color) {
        auto* rect =
            ui_test::AddElement(GetScene(), name, face_->GetGameObject(), {0, 0}, {80, 30});
        auto* text = rect->GetGameObject().AddComponent<engine::Text>();
        text->SetColor(color);
        return text;
    }
    Vec2 FacePosition() const { return face_->GetRectTransform()->GetAnchoredPosition(); }

    // None of these pointers own anything: the objects belong to the scene and are gone once
    // TearDown destroys the engine.
    engine::Canvas* canvas_;
    engine::Image* shadowImage_;
    engine::Image* face_;
    engine::Button* button_;
    engine::Shadow* shadow_;
    engine::Text* label1_;
    engine::Text* label2_;
    engine::Image* inside_;
    CustomButton* custom_;
};

TEST_F(CustomButtonTest, TheFaceDropsOntoItsShadowWhilePressed) {
    // The press lands on the centre of the face and arrives through the event system, unlike the
    // direct calls in the later tests.
    GetEngine().GetInput().PressPointer({200, 420});
    StepFrames(1);
    EXPECT_TRUE(custom_->IsPressed());
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 12.0f}));
    // The shadow effect shrinks to nothing as the face moves down by the same 8 units, so the
    // shadow appears to stay in place.
    EXPECT_EQ(shadow_->GetEffectDistance(), (Vec2{0.0f, 0.0f}));

    GetEngine().GetInput().ReleasePointer({200, 420});
    StepFrames(1);
    EXPECT_FALSE(custom_->IsPressed());
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 20.0f}));
    EXPECT_EQ(shadow_->GetEffectDistance(), (Vec2{0.0f, -8.0f}));
}

TEST_F(CustomButtonTest, ARefusedPressStillReleasesToTheUpPosition) {
    button_->SetInteractable(false);
    // With the button disabled the press is still noted, but the face does not move.
    custom_->OnTouchPress();
    EXPECT_TRUE(custom_->IsPressed());
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 20.0f}));
    // Moving the face away shows that the release sets the captured up position, rather than
    // undoing a drop that never happened.
    face_->GetRectTransform()->SetAnchoredPosition({0.0f, 99.0f});
    custom_->OnTouchRelease();
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 20.0f}));
}

TEST_F(CustomButtonTest, ABlockingGroupAboveDoesNotStopThePressVisual) {
    // Only the group is made non-interactable. The button's own flag stays true, and that is the
    // one that decides whether the face drops.
    canvas_->GetGameObject().AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    custom_->OnTouchPress();
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 12.0f}));
}

TEST_F(CustomButtonTest, HidingAPressedButtonReleasesIt) {
    custom_->OnTouchPress();
    // No release event will reach a hidden object, so deactivation itself has to reset it. The
    // checks follow without a frame in between.
    face_->GetGameObject().SetActive(false);
    EXPECT_FALSE(custom_->IsPressed());
    EXPECT_EQ(FacePosition(), (Vec2{0.0f, 20.0f}));
    EXPECT_EQ(shadow_->GetEffectDistance(), (Vec2{0.0f, -8.0f}));
}

TEST_F(CustomButtonTest, ToggleInteractableRestoresTheCapturedScheme) {
    custom_->ToggleInteractable(false);
    EXPECT_FALSE(button_->GetInteractable());
    EXPECT_EQ(face_->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(shadowImage_->GetColor(), (Color{0.3f, 0.3f, 0.3f, 1.0f}));
    EXPECT_EQ(label1_->GetColor(), (Color{0.7f, 0.7f, 0.7f, 1.0f}));
    EXPECT_EQ(label2_->GetColor(), (Color{0.7f, 0.7f, 0.7f, 1.0f}));
    EXPECT_EQ(inside_->GetColor(), (Color{0.6f, 0.6f, 0.6f, 1.0f}));

    custom_->ToggleInteractable(true);
    EXPECT_TRUE(button_->GetInteractable());
    EXPECT_EQ(face_->GetColor(), (Color{0.9f, 0.3f, 0.1f, 1.0f}));
    EXPECT_EQ(shadowImage_->GetColor(), (Color{0.2f, 0.2f, 0.2f, 1.0f}));
    // Every label takes the first label's colour.
    EXPECT_EQ(label1_->GetColor(), Color::White());
    // Label 2 was blue when captured, so its own colour is not brought back.
    EXPECT_EQ(label2_->GetColor(), Color::White());
    EXPECT_EQ(inside_->GetColor(), (Color{0.5f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(CustomButtonTest, WithoutAShadowTheEditorPositionsAreUsedAndNoSchemeIsKept) {
    auto* object = GetScene().CreateObject("plain", &canvas_->GetGameObject().GetTransform());
    GetScene().BeginBuild();
    auto* rect = object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    auto* button = object->AddComponent<engine::Button>();
    auto* custom = object->AddComponent<CustomButton>();
    // Shadow, shadow image, labels and inside images stay unset, so the button has to work with
    // only these two references.
    custom->references.button = button;
    custom->references.buttonTransform = rect;
    // Without a shadow there is no distance to derive the drop from, so both positions are given.
    // They differ from where the object stands, which shows that its own position is not used.
    custom->references.upPosition = {1.0f, 2.0f};
    custom->references.downPosition = {1.0f, -2.0f};
    GetScene().EndBuild();
    StepFrames(1);
    custom->OnTouchPress();
    EXPECT_EQ(rect->GetAnchoredPosition(), (Vec2{1.0f, -2.0f}));
    custom->OnTouchRelease();
    EXPECT_EQ(rect->GetAnchoredPosition(), (Vec2{1.0f, 2.0f}));
    custom->ToggleInteractable(false);
    EXPECT_FALSE(button->GetInteractable());
    // Only the interactable flag changed. With no captured scheme to return to, the image keeps
    // its colour.
    EXPECT_EQ(image->GetColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

}  // namespace
