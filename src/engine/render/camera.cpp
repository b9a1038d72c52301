/*
 * Maps between world, screen, viewport and draw-list coordinates for an orthographic camera. The
 * conversions rest on one world-to-screen map, built from the camera's position and rotation, its
 * pixel rectangle and its pixels per unit; the reverse direction inverts that map. It is rebuilt
 * on every call, so changes to the camera or screen need no invalidation here. Overloads without a
 * screen pass in the engine's.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

const Screen& EngineScreen() {
    return Engine::Get().GetScreen();
}

}  // namespace

void Camera::SetDepth(float depth) {
    depth_ = depth;
    // Canvases take their order from this depth, so the scene is told of the change after the new
    // value is stored.
    GetGameObject().GetScene().NoteChange();
}

Rect Camera::GetPixelRect(const Screen& screen) const {
    float w = static_cast<float>(screen.width);
    float h = static_cast<float>(screen.height);
    // The edges are clamped, not the size, so a rectangle partly off screen is cut: x -0.5 with
    // width 1 on an 800 pixel screen leaves 0 to 400.
    float x0 = std::clamp(rect_.x, 0.0f, 1.0f) * w;
    float y0 = std::clamp(rect_.y, 0.0f, 1.0f) * h;
    float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f) * w;
    float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Camera::GetPixelRect() const {
    return GetPixelRect(EngineScreen());
}

float Camera::GetAspect(const Screen& screen) const {
    Rect pixels = GetPixelRect(screen);
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

float Camera::GetAspect() const {
    return GetAspect(EngineScreen());
}

float Camera::GetPixelsPerUnit(const Screen& screen) const {
    // A 600 pixel high viewport with size 5 shows 10 units, giving 60 pixels per unit. A size of
    // zero or less gives 0.
    return orthographicSize_ > 0.0f ? GetPixelRect(screen).height / (2.0f * orthographicSize_)
                                    : 0.0f;
}

Affine2 Camera::GetWorldToScreen(const Screen& screen) const {
    const Transform& t = GetTransform();
    Vec3 position = t.GetPosition();
    Rect pixels = GetPixelRect(screen);
    float ppu = GetPixelsPerUnit(screen);
    // Undoes the camera's position and rotation; its scale is deliberately left at 1, so scaling
    // the camera object does not zoom the view.
    Affine2 view = (Affine2::TRS(position.xy(), t.GetRotation(), {1.0f, 1.0f})).Inverse();
    // The camera's position lands on the viewport's centre.
    return Affine2::TRS(pixels.GetCenter(), 0.0f, {ppu, ppu}) * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, const Screen& screen) const {
    Vec2 p = GetWorldToScreen(screen).Apply(world.xy());
    return {p.x, p.y, world.z - GetTransform().GetPosition().z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, EngineScreen());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint, const Screen& screen) const {
    // With 0 pixels per unit the map is singular and its inverse is the zero map, so x and y come
    // out as 0.
    Vec2 p = GetWorldToScreen(screen).Inverse().Apply(screenPoint.xy());
    return {p.x, p.y, GetTransform().GetPosition().z + screenPoint.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    return ScreenToWorldPoint(screenPoint, EngineScreen());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Screen& screen = EngineScreen();
    Vec3 s = WorldToScreenPoint(world, screen);
    Rect pixels = GetPixelRect(screen);
    // An empty viewport divides by 1 instead of 0.
    float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(s.x - pixels.x) / w, (s.y - pixels.y) / h, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Screen& screen = EngineScreen();
    Rect pixels = GetPixelRect(screen);
    Vec3 s{pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
    return ScreenToWorldPoint(s, screen);
}

Affine2 Camera::GetWorldToDrawPixels(const Screen& screen) const {
    // Flip y so that the draw list's origin is the top left.
    Affine2 flip{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(screen.height)};
    // On a 600 pixel high screen, y 100 becomes 500.
    return flip * GetWorldToScreen(screen);
}

Camera* Camera::GetMain() {
    // Checked first so that the lookup can be made while no engine exists.
    if (!Engine::Exists()) return nullptr;
    for (Camera* camera : Engine::Get().GetScene().FindObjectsOfType<Camera>()) {
        if (camera->IsEnabled() && camera->GetGameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

}  // namespace engine
