/*
 * Assembles panels, labels and buttons from engine objects, so callers need only give texts,
 * positions and callbacks. CreatePanel must come first: it makes the canvas and background, and
 * the other two add children to the object they are given. AddElement does the placing for both,
 * and AddButton uses AddLabel for its own caption. Nothing is remembered between calls; the panel
 * belongs to the scene and the caller decides when it is destroyed.
 */
#include "services/panel_builder.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace panel_builder {

namespace {

constexpr int kPanelSortingOrder = 200;

// Both anchors are the same point, so the element keeps its size and its position counts from
// there. With anchor (1, 1) and position (-100, -100) it sits 100 reference pixels in from the top
// and right edges.
engine::RectTransform* AddElement(engine::Scene& scene, engine::GameObject& parent,
                                  const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                  engine::Vec2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* object = scene.CreateObject(name, &parent.GetTransform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

engine::GameObject* CreatePanel(engine::Scene& scene, const std::string& name,
                                engine::Color color) {
    // Buttons need an event system to receive taps. One is added only when there is none, and
    // outside the panel's tree, so it does not disappear with the panel.
    if (!engine::EventSystem::GetCurrent()) {
        engine::GameObject* events = scene.CreateObject("EventSystem");
        events->AddComponent<engine::EventSystem>();
    }
    // Built as one tree, so the scaler first computes with its settings in place.
    scene.BeginBuild();
    engine::GameObject* root = scene.CreateObject(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kPanelSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    // Halfway between following the width and following the height, so neither side alone decides
    // the scale on screens of another shape.
    scaler->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* back = scene.CreateObject("Background", &root->GetTransform());
    auto* rect = back->AddComponent<engine::RectTransform>();
    // Anchored to opposite corners with no extra size, the background covers the panel on any
    // screen shape.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    back->AddComponent<engine::Image>()->SetColor(color);
    // Closes the BeginBuild above; a return added between the two would leave the build open.
    scene.EndBuild();
    return root;
}

engine::Text* AddLabel(engine::Scene& scene, engine::GameObject& panel, const std::string& text,
                       engine::Vec2 position, engine::Vec2 size, int fontSize) {
    engine::RectTransform* rect = AddElement(scene, panel, "Label", position, size);
    auto* label = rect->GetGameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White());
    // The label lies over its button and would otherwise take the tap meant for it.
    label->SetRaycastTarget(false);
    return label;
}

// Returns the caption, not the button, so that callers can change the text later, as the switches
// and the cohort menu do. The object is named after the first caption and keeps that name.
engine::Text* AddButton(engine::Scene& scene, engine::GameObject& panel, const std::string& label,
                        engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick,
                        engine::Vec2 anchor) {
    engine::RectTransform* rect = AddElement(scene, panel, label, position, size, anchor);
    engine::GameObject& object = rect->GetGameObject();
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.25f, 0.25f, 0.3f, 1.0f));
    auto* button = object.AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->onClick.AddListener(std::move(onClick));
    // A child of the button with the same size, so the caption stays centred on it whatever anchor
    // the button has.
    return AddLabel(scene, object, label, {0.0f, 0.0f}, size, 48);
}

}  // namespace panel_builder
