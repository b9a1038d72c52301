#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

/// Small builders for UI trees in tests.
namespace ui_test {

/// An overlay canvas that receives pointer events, scale factor 1.
inline engine::Canvas* AddCanvas(engine::Scene& scene, const std::string& name,
                                 int sortingOrder = 0) {
    engine::GameObject* object = scene.CreateObject(name);
    object->AddComponent<engine::RectTransform>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

/// A centred element of a size at an anchored position.
inline engine::RectTransform* AddElement(engine::Scene& scene, const std::string& name,
                                         engine::GameObject& parent, engine::Vec2 position,
                                         engine::Vec2 size) {
    engine::GameObject* object = scene.CreateObject(name, &parent.GetTransform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

/// An element with an image.
inline engine::Image* AddImage(engine::Scene& scene, const std::string& name,
                               engine::GameObject& parent, engine::Vec2 position,
                               engine::Vec2 size) {
    return AddElement(scene, name, parent, position, size)
        ->GetGameObject()
        .AddComponent<engine::Image>();
}

}  // namespace ui_test
