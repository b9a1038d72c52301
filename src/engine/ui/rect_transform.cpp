/*
 * Works out where an element lies by walking up its ancestors. ComputePlacement recurses to the
 * root canvas and, on the way back, combines each parent's map with the result of ComputeLayout.
 * The rectangle, corner and position getters all start from it and nothing is cached, so each call
 * costs a walk that grows with depth.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// Leaves the pivot alone; with zero offset and size delta the element matches its parent whatever
// the pivot.
void RectTransform::Stretch() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

RectTransform* RectTransform::GetParentRect() const {
    // Ancestors without a RectTransform are skipped, and their own transforms do not count.
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        if (auto* rect = t->GetGameObject().GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* root = nullptr;
    for (Transform* t = &GetTransform(); t; t = t->GetParent()) {
        // Keeps overwriting, so the topmost canvas wins over nested ones.
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

RectTransform::Layout RectTransform::ComputeLayout(const Rect& parentRect) const {
    Vec2 parentSize = parentRect.GetSize();
    Vec2 span = anchorMax_ - anchorMin_;
    // A parent 400 wide with anchors 0.25 to 0.75 and a size delta of 20 gives 400 * 0.5 + 20 =
    // 220.
    Vec2 size{parentSize.x * span.x + sizeDelta_.x, parentSize.y * span.y + sizeDelta_.y};
    Vec2 anchorRef{parentRect.x + parentSize.x * (anchorMin_.x + span.x * pivot_.x),
                   parentRect.y + parentSize.y * (anchorMin_.y + span.y * pivot_.y)};
    Vec3 scale = GetTransform().GetLocalScale();
    Layout layout;
    // Putting the pivot at the origin makes rotation and scale turn about it.
    layout.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    layout.localToParent = Affine2::TRS(anchorRef + anchoredPosition_,
                                        GetTransform().GetLocalRotation(), {scale.x, scale.y});
    return layout;
}

RectTransform::Placement RectTransform::ComputePlacement() const {
    // The root canvas's rectangle is the canvas itself; it is not laid out by its fields.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        Vec2 size = canvas->GetCanvasSize();
        return {{0.0f, 0.0f, size.x, size.y}, {}};
    }
    RectTransform* parent = GetParentRect();
    Placement parentPlacement = parent ? parent->ComputePlacement() : Placement{};
    Layout layout = ComputeLayout(parentPlacement.rect);
    // The local map applies first, then the parent's; the order matters.
    return {layout.rect, parentPlacement.localToCanvas * layout.localToParent};
}

Rect RectTransform::GetRect() const {
    return ComputePlacement().rect;
}

Affine2 RectTransform::GetLocalToCanvas() const {
    return ComputePlacement().localToCanvas;
}

void RectTransform::GetCanvasCorners(Vec2 (&corners)[4]) const {
    Placement p = ComputePlacement();
    Vec2 lo = p.rect.GetMin();
    Vec2 hi = p.rect.GetMax();
    corners[0] = p.localToCanvas.Apply(lo);
    corners[1] = p.localToCanvas.Apply({hi.x, lo.y});
    corners[2] = p.localToCanvas.Apply(hi);
    corners[3] = p.localToCanvas.Apply({lo.x, hi.y});
}

Vec2 RectTransform::GetCanvasPosition() const {
    return ComputePlacement().localToCanvas.Apply({});
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    RectTransform* parent = GetParentRect();
    Placement parentPlacement = parent ? parent->ComputePlacement() : Placement{};
    // The anchored position is an offset in the parent's units, so the target is brought there
    // first and the pivot's remaining distance is added.
    Vec2 inParent = parentPlacement.localToCanvas.Inverse().Apply(canvasPoint);
    Vec2 current = ComputeLayout(parentPlacement.rect).localToParent.Apply({});
    anchoredPosition_ += inParent - current;
}

}  // namespace engine
