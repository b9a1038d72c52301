#pragma once

#include "engine/math/color.h"
#include "engine/render/affine2.h"
#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class DrawListWriter;
class RectTransform;

/// What an element needs to draw itself.
struct GraphicDrawContext {
    /// Element units to draw-list pixels.
    Affine2 localToPixels;
    /// The element's rectangle in its units.
    Rect rect;
    /// Multiplies every colour drawn: the transition tint and the groups' alpha.
    Color multiplier = Color::White();
    /// Of the root canvas; relates sprite pixels to canvas units.
    float referencePixelsPerUnit = 100.0f;
};

/// A UI element that draws and can be hit by the pointer.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Whether pointer raycasts stop at this element (even a transparent one).
    bool GetRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    /// A multiplier set by transitions (a button's tint), separate from the colour.
    Color GetTransitionTint() const { return transitionTint_; }
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }

    RectTransform* GetRectTransform() const;

    /// Appends the element. With `solid` set every vertex takes that colour (a shadow);
    /// otherwise its own colours. Both are multiplied by `context.multiplier`.
    virtual void DrawElement(DrawListWriter& writer, const GraphicDrawContext& context,
                             const Color* solid) = 0;

private:
    Color color_ = Color::White();
    Color transitionTint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
