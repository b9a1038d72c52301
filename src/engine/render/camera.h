#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/affine2.h"
#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace engine {

struct Screen;

enum class CameraClearFlags { SolidColor, Nothing };

/// An orthographic camera looking down +z at the xy plane. Screen points are pixels with the
/// origin at the bottom left (as the input reports them); z of a screen point is the distance in
/// front of the camera. Calls without a Screen use the engine's.
class Camera : public Component {
public:
    /// Half the height of the view in world units.
    float GetOrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color GetBackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    CameraClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    /// Normalised viewport rectangle (0..1 of the screen from the bottom left).
    Rect GetRect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    /// Cameras draw by ascending depth.
    float GetDepth() const { return depth_; }
    /// Canvases drawn through cameras follow their depth.
    void SetDepth(float depth);

    /// The viewport in screen pixels.
    Rect GetPixelRect(const Screen& screen) const;
    Rect GetPixelRect() const;
    /// Viewport width / height in pixels; 1 for an empty viewport.
    float GetAspect(const Screen& screen) const;
    float GetAspect() const;
    /// Screen pixels per world unit.
    float GetPixelsPerUnit(const Screen& screen) const;

    Vec3 WorldToScreenPoint(Vec3 world, const Screen& screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPoint, const Screen& screen) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    /// Viewport points run 0..1 across the camera's rectangle.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    /// World xy to draw-list pixels (top left origin, y down).
    Affine2 GetWorldToDrawPixels(const Screen& screen) const;

    /// The first active camera tagged "MainCamera", or nullptr.
    static Camera* GetMain();

private:
    Affine2 GetWorldToScreen(const Screen& screen) const;

    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
};

}  // namespace engine
