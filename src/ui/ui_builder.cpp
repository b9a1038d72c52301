/*
 * Builds UI elements as child objects, from bare rectangles up to complete buttons. Placement
 * starts in AddRect or AddStretch, which create the child; the image, label and button builders
 * then add components to that same object. Images and labels from AddImage and AddText ignore the
 * pointer, and a button builder leaves one graphic open to hits, on the object that carries the
 * Button. Layered elements are created back to front, so the order of the calls matters.
 */
#include "ui/ui_builder.h"

#include <algorithm>
#include <utility>

#include "engine/render/sprite_library.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "ui/text_thick.h"
#include "ui/ui_push_button.h"

namespace ui_build {

namespace {

constexpr float kRaisedLift = 6.0f;
constexpr float kRaisedPressedLift = 2.0f;

engine::GameObject& NewChild(engine::GameObject& parent, const std::string& name) {
    return *parent.GetScene().CreateObject(name, &parent.GetTransform());
}

}  // namespace

engine::RectTransform* AddRect(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rect = NewChild(parent, name).AddComponent<engine::RectTransform>();
    // With both anchors on one point the size delta is the element's real size, independent of the
    // parent's. Sharing that point with the pivot makes positions count from the matching edge: at
    // kTopLeft, {10, -10} puts the top left corner 10 units in and 10 down.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::RectTransform* AddStretch(engine::GameObject& parent, const std::string& name) {
    auto* rect = NewChild(parent, name).AddComponent<engine::RectTransform>();
    rect->Stretch();
    return rect;
}

engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, std::string_view sprite,
                        engine::Color color) {
    auto* image = AddRect(parent, name, anchor, position, size)
                      ->GetGameObject()
                      .AddComponent<engine::Image>();
    // An empty name leaves the image without a sprite, which gives a plain coloured rectangle.
    if (!sprite.empty()) image->SetSprite(engine::SpriteLibrary::Default().Get(sprite));
    // Slicing keeps the rounded corners at their own size when the plate is stretched to another
    // shape.
    if (sprite == "rounded_rect") image->SetType(engine::ImageType::Sliced);
    image->SetColor(color);
    // Decoration must not take presses meant for the button it lies on; callers that want hits
    // switch this back on.
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* AddBackdrop(engine::GameObject& parent, const std::string& name,
                           engine::Color color) {
    // Unlike AddImage, this leaves the raycast flag as the component sets it, since a backdrop has
    // to receive the taps.
    auto* image = AddStretch(parent, name)->GetGameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* AddText(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, const std::string& text,
                      int fontSize, engine::Color color, engine::TextAnchor alignment) {
    auto* label =
        AddRect(parent, name, anchor, position, size)->GetGameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetAlignment(alignment);
    label->SetColor(color);
    // Text breaks at the given width but may run past the height, so a long string grows by lines
    // instead of being cut off.
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

void AddOutline(engine::GameObject& object, engine::Color color, float width) {
    for (engine::Vec2 direction :
         {engine::Vec2{1, 1}, engine::Vec2{-1, 1}, engine::Vec2{1, -1}, engine::Vec2{-1, -1}}) {
        auto* copy = object.AddComponent<engine::Shadow>();
        copy->SetEffectColor(color);
        // The direction is not normalised, so width counts per axis: a width of 2 gives offsets of
        // 2 units in both x and y.
        copy->SetEffectDistance(direction * width);
    }
}

TextThick* AddTextThick(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, const std::string& text,
                        int fontSize) {
    engine::GameObject& root = AddRect(parent, name, anchor, position, size)->GetGameObject();
    // The layers scale with the font. At size 50 the depth is 3, so the thickness sits 3 units
    // down, the shadow 6 down, and the outline uses its minimum of 2; at size 100 the depth is 6
    // and the outline 3.
    float depth = static_cast<float>(fontSize) * 0.06f;
    engine::Text* shadow = AddText(root, "Shadow", kCenter, {0.0f, -2.0f * depth}, size, text,
                                   fontSize, engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
    engine::Text* thickness =
        AddText(root, "Thickness", kCenter, {0.0f, -depth}, size, text, fontSize, kInk);
    engine::Text* main = AddText(root, "Text", kCenter, {}, size, text, fontSize);
    AddOutline(main->GetGameObject(), kInk, std::max(2.0f, depth * 0.5f));
    // The root has no graphic of its own; TextThick needs all three references to keep the copies
    // in step when the string changes.
    auto* thick = root.AddComponent<TextThick>();
    thick->references.text = main;
    thick->references.textThickness = thickness;
    thick->references.textShadow = shadow;
    return thick;
}

engine::Button* MakeButton(engine::GameObject& object, std::function<void()> onClick) {
    auto* button = object.AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// The root stays still and takes the hits while the face moves above the shadow, so the clickable
// area does not shift during a press. The label pointer in the result stays null when the label
// text is empty.
RaisedButton AddRaisedButton(engine::GameObject& parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             engine::Color face, engine::Color shadow, const std::string& label,
                             int fontSize, engine::Color labelColor, std::string_view icon,
                             std::function<void()> onClick) {
    RaisedButton made;
    engine::RectTransform* rootRect = AddRect(parent, name, anchor, position, size);
    made.root = &rootRect->GetGameObject();
    // The hit area: transparent, so it is not drawn.
    made.root->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    made.shadow = AddImage(*made.root, "Shadow", kCenter, {}, size, "rounded_rect", shadow);
    // Created at the same height that UIPushButton gets as its released position, so the face does
    // not jump on the first release.
    made.face =
        AddImage(*made.root, "Face", kCenter, {0.0f, kRaisedLift}, size, "rounded_rect", face);
    // For a 200 x 60 key with icon and label, the icon is 30 wide and centred at x = -100 + 33 =
    // -67. The label shifts right by 18 and narrows to 164, which keeps its right edge at 100, the
    // edge of the key. An icon alone is centred.
    float iconSize = size.y * 0.5f;
    float textShift = icon.empty() ? 0.0f : iconSize * 0.6f;
    if (!icon.empty()) {
        float iconX = label.empty() ? 0.0f : -size.x * 0.5f + iconSize * 1.1f;
        AddImage(made.face->GetGameObject(), "Icon", kCenter, {iconX, 0.0f}, {iconSize, iconSize},
                 icon, labelColor);
    }
    if (!label.empty()) {
        // Icon and label are children of the face, so they drop with it when the key is pressed.
        made.label = AddText(made.face->GetGameObject(), "Label", kCenter, {textShift, 0.0f},
                             {size.x - 2.0f * textShift, size.y}, label, fontSize, labelColor);
    }
    made.button = MakeButton(*made.root, std::move(onClick));
    // The root's own image is transparent, so the button's visual feedback has to go to the face.
    made.button->SetTargetGraphic(made.face);
    // Has to sit on the same object as the Button, because UIPushButton looks for it there in
    // Awake.
    auto* push = made.root->AddComponent<UIPushButton>();
    push->references.buttonTransform = made.face->GetRectTransform();
    push->references.shadowImage = made.shadow;
    // These replace the component's larger defaults; a press lowers the face by 4 units, from 6 to
    // 2 above the shadow.
    push->references.upPosition = {0.0f, kRaisedLift};
    push->references.downPosition = {0.0f, kRaisedPressedLift};
    return made;
}

engine::Button* AddTextButton(engine::GameObject& parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              const std::string& label, int fontSize, std::function<void()> onClick,
                              engine::Text** labelOut) {
    engine::Image* back =
        AddImage(parent, name, anchor, position, size, "rounded_rect", kPanelLight);
    // AddImage turned hits off; the plate needs them, while the label on top stays out of the way.
    back->SetRaycastTarget(true);
    engine::Text* text =
        AddText(back->GetGameObject(), "Label", kCenter, {}, size, label, fontSize);
    // Lets the caller change the caption later; null when it is not needed.
    if (labelOut) *labelOut = text;
    return MakeButton(back->GetGameObject(), std::move(onClick));
}

engine::Button* AddIconButton(engine::GameObject& parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, float size,
                              std::string_view icon, engine::Color background,
                              engine::Color iconColor, std::function<void()> onClick) {
    engine::Image* back =
        AddImage(parent, name, anchor, position, {size, size}, "circle", background);
    back->SetRaycastTarget(true);
    if (!icon.empty()) {
        // The icon takes 55% of the circle's diameter: 44 units on a button of 80.
        AddImage(back->GetGameObject(), "Icon", kCenter, {}, {size * 0.55f, size * 0.55f}, icon,
                 iconColor);
    }
    return MakeButton(back->GetGameObject(), std::move(onClick));
}

}  // namespace ui_build
