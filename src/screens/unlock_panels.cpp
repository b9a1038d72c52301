/*
 * Builds three hidden skin announcements under the canvas and stores each one's component in the
 * UIManager's references. The pop-up and the description start from the same AddPanel frame; each
 * builder then adds its own component, the ball picture, the text and an OK button bound to that
 * component. The banner is laid out separately and has no button. Vertical offsets count down from
 * the top as negative numbers, so moving one item usually means moving those below it.
 */
#include "screens/unlock_panels.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/unlock_panel_slide.h"
#include "screens/skin_unlock_description.h"
#include "screens/skin_unlock_notification.h"
#include "screens/skin_unlock_popup.h"
#include "screens/ui_manager.h"
#include "ui/ui_builder.h"

using namespace ui_build;

namespace {

constexpr engine::Vec2 kPanelSize{380.0f, 440.0f};

// Carries the pieces of a new panel from AddPanel to a builder, which copies them into its
// component's references. It owns none of them.
struct Panel {
    engine::GameObject* root = nullptr;
    engine::Image* fade = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::CanvasGroup* close = nullptr;
};

/// A backdrop and a centred panel with a title and an OK control; the caller binds the control
/// and adds the component.
Panel AddPanel(engine::GameObject& canvas, const std::string& name, const std::string& title) {
    Panel made;
    made.root = &AddStretch(canvas, name)->GetGameObject();
    // Fully transparent at first, so nothing is dimmed until the backdrop's colour is changed
    // through the component's fadeImage.
    made.fade = AddBackdrop(*made.root, "Fade", engine::Color::Clear());
    // Starts at the hidden height defined by the slide code, so both agree on where a closed panel
    // rests.
    engine::Image* back =
        AddImage(*made.root, "Panel", kCenter, {0.0f, unlock_panel_slide::kHiddenY}, kPanelSize,
                 "rounded_rect", kPanel);
    // Taps on the panel's face stop here instead of reaching what lies beneath.
    back->SetRaycastTarget(true);
    made.panel = back->GetRectTransform();
    AddText(back->GetGameObject(), "Title", kTop, {0.0f, -20.0f}, {340.0f, 50.0f}, title, 34,
            kGold);
    return made;
}

// Returns the group rather than the button, so the owning component can switch the whole control
// on and off. It starts off: presses do nothing until the component makes the group interactable.
engine::CanvasGroup* AddOkButton(engine::GameObject& panel, std::function<void()> onClick) {
    RaisedButton ok =
        AddRaisedButton(panel, "Close", kBottom, {0.0f, 26.0f}, {170.0f, 64.0f}, kGold, kGoldShadow,
                        "OK", 28, kIconOnFace, "", std::move(onClick));
    auto* group = ok.root->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    return group;
}

// The size is used for both width and height, and y is the offset from the panel's top. In the
// pop-up, y -84 and size 150 cover 84 to 234, leaving 12 units before the description at 246.
engine::Image* AddBallPicture(engine::GameObject& panel, float y, float size) {
    engine::Image* ball =
        AddImage(panel, "Ball", kTop, {0.0f, y}, {size, size}, "ball", engine::Color::White());
    ball->SetPreserveAspect(true);
    return ball;
}

// The box is 90 high and starts empty; its text is set through descriptionText. In the pop-up it
// covers 246 to 336, and the OK button begins at 440 - 26 - 64 = 350.
engine::Text* AddDescription(engine::GameObject& panel, float y) {
    return AddText(panel, "Description", kTop, {0.0f, y}, {330.0f, 90.0f}, "", 22);
}

}  // namespace

void BuildUnlockNotification(engine::GameObject& canvas, UIManager& ui) {
    // At the very top, over the score for its short showing: after a pass the ball hangs from
    // an anchor placed lower than the banner's bottom edge on every screen shape, and the next
    // hoop is further down still.
    engine::Image* back = AddImage(canvas, "SkinUnlockNotification", kTop, {0.0f, -8.0f},
                                   {400.0f, 96.0f}, "rounded_rect", kPanel);
    engine::GameObject& banner = back->GetGameObject();
    auto* group = banner.AddComponent<engine::CanvasGroup>();
    // A round is running under the banner: taps go through to the game.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    auto* notification = banner.AddComponent<SkinUnlockNotification>();
    SkinUnlockNotification::EditorReferences& r = notification->references;
    r.rectTransform = back->GetRectTransform();
    r.canvasGroup = group;
    // Centred in height: 14 + 68 + 14 = 96. Its right edge is at 16 + 68 = 84, so the texts at 100
    // keep a gap of 16.
    r.ballImage = AddImage(banner, "Ball", kTopLeft, {16.0f, -14.0f}, {68.0f, 68.0f}, "ball",
                           engine::Color::White());
    r.ballImage->SetPreserveAspect(true);
    AddText(banner, "Title", kTopLeft, {100.0f, -8.0f}, {290.0f, 30.0f}, "NEW SKIN!", 20, kGold,
            engine::TextAnchor::MiddleLeft);
    r.descriptionText = AddText(banner, "Description", kTopLeft, {100.0f, -38.0f}, {290.0f, 50.0f},
                                "", 17, engine::Color::White(), engine::TextAnchor::UpperLeft);
    banner.SetActive(false);
    ui.references.skinUnlockNotification = notification;
}

void BuildUnlockPopup(engine::GameObject& canvas, UIManager& ui) {
    Panel made = AddPanel(canvas, "SkinUnlockPopup", "NEW SKIN!");
    auto* popup = made.root->AddComponent<SkinUnlockPopup>();
    engine::GameObject& panel = made.panel->GetGameObject();
    SkinUnlockPopup::EditorReferences& r = popup->references;
    r.rectTransform = made.panel;
    r.fadeImage = made.fade;
    r.ballImage = AddBallPicture(panel, -84.0f, 150.0f);
    r.descriptionText = AddDescription(panel, -246.0f);
    // The button's callback is bound to the component, so the component has to be added before
    // this call.
    r.closeButton = AddOkButton(panel, Bind(*popup, &SkinUnlockPopup::Hide));
    made.root->SetActive(false);
    ui.references.skinUnlockPopup = popup;
}

void BuildUnlockDescription(engine::GameObject& canvas, UIManager& ui) {
    Panel made = AddPanel(canvas, "SkinUnlockDescription", "HOW TO UNLOCK");
    auto* description = made.root->AddComponent<SkinUnlockDescription>();
    engine::GameObject& panel = made.panel->GetGameObject();
    SkinUnlockDescription::EditorReferences& r = description->references;
    r.rectTransform = made.panel;
    r.fadeImage = made.fade;
    r.ballImage = AddBallPicture(panel, -80.0f, 120.0f);
    r.descriptionText = AddDescription(panel, -206.0f);

    // The group covers 296 to 340 below the panel's top, directly under the description (206 + 90
    // = 296) and 10 above the OK button at 350.
    engine::GameObject& progress =
        AddRect(panel, "Progression", kTop, {0.0f, -296.0f}, {300.0f, 44.0f})->GetGameObject();
    AddImage(progress, "Back", kBottom, {}, {300.0f, 16.0f}, "rounded_rect",
             engine::Color(0.0f, 0.0f, 0.0f, 0.4f));
    // Inset by 2 on each side: 296 x 12 inside the 300 x 16 back, raised by 2.
    engine::Image* bar =
        AddImage(progress, "Bar", kBottom, {0.0f, 2.0f}, {296.0f, 12.0f}, "", kGreen);
    // A filled image shows part of itself according to its fill amount, so progress can change
    // without resizing the bar.
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    r.progressionBar = bar;
    r.progression = &progress;
    // Parented to the panel, not to the progression group, so hiding that group leaves this text
    // visible. It ends at 316, above the bar's back, which starts at 324.
    r.skinProgressionText =
        AddText(panel, "ProgressText", kTop, {0.0f, -290.0f}, {300.0f, 26.0f}, "", 18);
    r.lockedColor = engine::Color(0.6f, 0.62f, 0.75f, 0.35f);
    r.unlockedColor = engine::Color::White();
    r.closeButton = AddOkButton(panel, Bind(*description, &SkinUnlockDescription::Hide));
    made.root->SetActive(false);
    ui.references.skinUnlockDescription = description;
}
