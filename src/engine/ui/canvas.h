#pragma once

#include "engine/math/vec.h"
#include "engine/render/affine2.h"
#include "engine/render/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class Camera;
struct Screen;

enum class RenderMode {
    /// Drawn over everything, covering the whole screen.
    ScreenSpaceOverlay,
    /// Drawn with its camera, after the camera's world, covering the camera's viewport. Without
    /// an active camera it behaves as an overlay.
    ScreenSpaceCamera,
};

/// The root of a UI tree. A canvas under another canvas belongs to it (drawn in its hierarchy
/// order) unless it overrides sorting; disabling a canvas hides its elements. Calls without a
/// Screen use the engine's.
class Canvas : public Component {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* GetWorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool GetOverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);
    /// Screen pixels per canvas unit; the canvas scaler sets it.
    float GetScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }
    float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    /// True when no ancestor holds a canvas.
    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    /// A root canvas or one that overrides sorting: it is drawn and hit on its own.
    bool IsSortingRoot() const { return overrideSorting_ || IsRootCanvas(); }
    /// The camera it is drawn through, or nullptr when it behaves as an overlay.
    Camera* GetRenderCamera() const;

    /// What the root canvas covers, in screen pixels (bottom left origin).
    Rect GetPixelRect(const Screen& screen) const;
    Rect GetPixelRect() const;
    /// The root canvas's size in canvas units.
    Vec2 GetCanvasSize(const Screen& screen) const;
    Vec2 GetCanvasSize() const;
    /// Canvas units to screen pixels (bottom left origin) and to draw-list pixels (top left).
    Affine2 GetCanvasToScreen(const Screen& screen) const;
    Affine2 GetCanvasToDrawPixels(const Screen& screen) const;

private:
    const Canvas& Root() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
