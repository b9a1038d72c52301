/*
 * Finds which UI graphics lie under a screen point and lists them from front to back. The scene
 * overload collects the sorting canvases and hands them to the other, which visits them last to
 * first. Each canvas that accepts the point is walked into its own list, and that list is appended
 * reversed.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {

namespace {

bool ReceivesPointer(Canvas& canvas) {
    auto enabled = [](const Canvas& c) {
        auto* raycaster = c.GetComponent<GraphicRaycaster>();
        return raycaster && raycaster->IsEnabled();
    };
    // A nested canvas with no raycaster of its own still takes the pointer when its root canvas
    // has an enabled one.
    return enabled(canvas) || enabled(*canvas.GetRootCanvas());
}

}  // namespace

std::vector<RaycastResult> RaycastUI(Scene& scene, const Screen& screen, Vec2 screenPoint) {
    return RaycastUI(CollectSortingCanvases(scene), screen, screenPoint);
}

std::vector<RaycastResult> RaycastUI(const std::vector<Canvas*>& canvases, const Screen& screen,
                                     Vec2 screenPoint) {
    std::vector<RaycastResult> hits;
    std::vector<Graphic*> graphics;
    // The last canvas drawn is the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!ReceivesPointer(canvas) || !canvas.GetPixelRect(screen).Contains(screenPoint)) {
            continue;
        }
        Vec2 canvasPoint = canvas.GetCanvasToScreen(screen).Inverse().Apply(screenPoint);
        std::vector<RaycastResult> canvasHits;
        WalkCanvas(canvas, screen, [&](const CanvasElement& element) {
            if (!element.groups.blocksRaycasts) return;
            graphics.clear();
            element.object->GetComponents(graphics);
            for (Graphic* graphic : graphics) {
                if (!graphic->IsEnabled() || !graphic->GetRaycastTarget()) continue;
                // The point goes from screen to canvas to element space, so a rotated or scaled
                // element is tested against its own unrotated rect.
                Vec2 local = element.localToCanvas.Inverse().Apply(canvasPoint);
                if (element.rect.Contains(local)) {
                    canvasHits.push_back({element.object, graphic, &canvas});
                }
            }
        });
        // Later in the hierarchy is drawn later, so on top.
        hits.insert(hits.end(), canvasHits.rbegin(), canvasHits.rend());
    }
    return hits;
}

}  // namespace engine
