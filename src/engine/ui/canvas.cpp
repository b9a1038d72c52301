/*
 * Works out which part of the screen a canvas covers and how its units map to pixels. These
 * results come from the root canvas, so the render mode, camera and scale factor of a nested
 * canvas don't affect them. The render camera decides the pixel rectangle, and the canvas size and
 * both transforms are built on that rectangle.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// What decides the drawing order of canvases is noted with the scene, which keeps that order.
void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    GetGameObject().GetScene().NoteChange();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    GetGameObject().GetScene().NoteChange();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    GetGameObject().GetScene().NoteChange();
}

void Canvas::SetOverrideSorting(bool value) {
    overrideSorting_ = value;
    GetGameObject().GetScene().NoteChange();
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    // The walk goes on past the first canvas it finds, so the last one assigned is the topmost.
    // Disabled canvases count too.
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        if (const Canvas* found = t->GetGameObject().GetComponent<Canvas>()) root = found;
    }
    return *root;
}

Canvas* Canvas::GetRootCanvas() {
    return const_cast<Canvas*>(&Root());
}

Camera* Canvas::GetRenderCamera() const {
    const Canvas& root = Root();
    if (root.renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = root.worldCamera_.Get();
    // With nullptr, GetPixelRect falls back to the whole screen and CollectSortingCanvases sorts
    // the canvas among the overlays.
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

Rect Canvas::GetPixelRect(const Screen& screen) const {
    if (Camera* camera = GetRenderCamera()) return camera->GetPixelRect(screen);
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Rect Canvas::GetPixelRect() const {
    return GetPixelRect(Engine::Get().GetScreen());
}

Vec2 Canvas::GetCanvasSize(const Screen& screen) const {
    // A 1920 by 1080 rectangle at factor 2 gives 960 by 540 units. SetScaleFactor replaces zero
    // and negative factors with 1, so the divisor stays positive.
    return GetPixelRect(screen).GetSize() / Root().scaleFactor_;
}

Vec2 Canvas::GetCanvasSize() const {
    return GetCanvasSize(Engine::Get().GetScreen());
}

Affine2 Canvas::GetCanvasToScreen(const Screen& screen) const {
    float factor = Root().scaleFactor_;
    // The canvas origin lands on the rectangle's bottom left corner: with factor 2 and a corner at
    // (100, 50), the canvas point (10, 10) becomes (120, 70).
    return Affine2::TRS(GetPixelRect(screen).GetMin(), 0.0f, {factor, factor});
}

Affine2 Canvas::GetCanvasToDrawPixels(const Screen& screen) const {
    // Maps y to height - y and is applied after the scaling: on a screen 1080 high, y 70 becomes
    // 1010.
    Affine2 flip{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(screen.height)};
    return flip * GetCanvasToScreen(screen);
}

}  // namespace engine
