#pragma once

#include "engine/math/vec.h"
#include "engine/render/affine2.h"
#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

/// Where a UI element sits in its parent's rectangle: anchors (fractions of the parent's
/// rectangle), a pivot (fraction of its own), the pivot's offset from the anchors and the size
/// beyond the anchors' span. Rotation and scale come from the object's Transform and turn about
/// the pivot; the Transform's local position is not used by UI elements. Canvas units have y up,
/// the root canvas's bottom left at the origin.
class RectTransform : public Component {
public:
    Vec2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    Vec2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    Vec2 GetPivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 GetAnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
    Vec2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size) { sizeDelta_ = size; }
    /// Anchors min and max at once.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    /// Anchors spanning the whole parent with no margin.
    void Stretch();

    /// The nearest ancestor's RectTransform, or nullptr.
    RectTransform* GetParentRect() const;
    /// The root canvas above (or on) this element, or nullptr outside a canvas.
    Canvas* GetRootCanvas() const;
    /// The element's own rectangle with the pivot at the origin, in its local units.
    Rect GetRect() const;
    /// Local units to canvas units.
    Affine2 GetLocalToCanvas() const;
    /// Corners in canvas units: bottom left, bottom right, top right, top left.
    void GetCanvasCorners(Vec2 (&corners)[4]) const;
    /// The pivot in canvas units; setting it moves the anchored position.
    Vec2 GetCanvasPosition() const;
    void SetCanvasPosition(Vec2 canvasPoint);

    struct Layout {
        Rect rect;
        /// Local units to the parent's local units (origin at the parent's pivot).
        Affine2 localToParent;
    };
    /// The element's rectangle and placement inside a parent rectangle given in the parent's
    /// local units.
    Layout ComputeLayout(const Rect& parentRect) const;

private:
    struct Placement {
        Rect rect;
        Affine2 localToCanvas;
    };
    Placement ComputePlacement() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
