/*
 * Draws one canvas into a draw list. WalkCanvas hands over each element with its rectangle,
 * transform and combined group state, and the enabled graphics on it are drawn from a context
 * filled with these. The writer's clip is replaced for the length of the walk and put back at the
 * end.
 */
#include "engine/ui/canvas_drawing.h"

#include <vector>

#include "engine/core/input.h"
#include "engine/render/draw_list_writer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/shadow.h"

namespace engine {

void AppendCanvas(Canvas& canvas, const Screen& screen, DrawListWriter& writer) {
    Rect pixels = canvas.GetPixelRect(screen);
    PixelRect previousClip = writer.GetClip();
    // The canvas rectangle is measured from the bottom left and the clip from the top left. On a
    // screen 1080 high, a rectangle at y 100 with height 500 has its top edge at 1080 - 100 - 500
    // = 480.
    writer.SetClip({pixels.x, static_cast<float>(screen.height) - pixels.y - pixels.height,
                    pixels.width, pixels.height});
    Affine2 canvasToPixels = canvas.GetCanvasToDrawPixels(screen);
    float referencePixelsPerUnit = canvas.GetRootCanvas()->GetReferencePixelsPerUnit();
    // Both lists live outside the callback so that their storage is reused between elements, which
    // is why they are cleared before each fill.
    std::vector<Graphic*> graphics;
    std::vector<Shadow*> shadows;
    WalkCanvas(canvas, screen, [&](const CanvasElement& element) {
        // Only this element is skipped, as the walk still visits its children: a group below that
        // ignores its parents can be visible again.
        if (element.groups.alpha <= 0.0f) return;
        graphics.clear();
        element.object->GetComponents(graphics);
        if (graphics.empty()) return;
        shadows.clear();
        element.object->GetComponents(shadows);
        GraphicDrawContext context;
        context.rect = element.rect;
        context.referencePixelsPerUnit = referencePixelsPerUnit;
        Affine2 localToPixels = canvasToPixels * element.localToCanvas;
        for (Graphic* graphic : graphics) {
            if (!graphic->IsEnabled()) continue;
            Color tint = graphic->GetTransitionTint();
            context.multiplier = tint.WithAlpha(tint.a * element.groups.alpha);
            for (Shadow* shadow : shadows) {
                if (!shadow->IsEnabled()) continue;
                Color color = shadow->GetEffectColor();
                if (shadow->GetUseGraphicAlpha()) color.a *= graphic->GetColor().a;
                // The offset is applied before the element's transform, so the distance is in the
                // element's units and scales with the canvas.
                context.localToPixels =
                    localToPixels * Affine2::Translation(shadow->GetEffectDistance());
                graphic->DrawElement(writer, context, &color);
            }
            // The shadow loop leaves its offset in the context, so the plain transform is set
            // again before the graphic is drawn over its shadows.
            context.localToPixels = localToPixels;
            graphic->DrawElement(writer, context, nullptr);
        }
    });
    writer.SetClip(previousClip);
}

}  // namespace engine
