/*
 * Decides which canvases stand on their own and in what order, and visits the elements of one of
 * them. During a walk each element starts from its parent's CanvasElement, so rectangle, transform
 * and group state flow down the tree without being worked out again from the root.
 * SortingCanvasCache keeps the sorted list for as long as the scene and its version stay the same.
 */
#include "engine/ui/canvas_walk.h"

#include <algorithm>
#include <tuple>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Holds references to the caller's canvas and callback, so it must not outlive the WalkCanvas call
// that creates it.
struct Walker {
    const Canvas& start;
    const std::function<void(const CanvasElement&)>& visit;

    void Visit(GameObject& object, const CanvasElement& parent) {
        if (!object.IsActiveSelf()) return;
        // The starting canvas is exempt: one that overrides sorting would otherwise be turned away
        // at its own first visit.
        if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas != &start) {
            if (!canvas->IsEnabled() || canvas->GetOverrideSorting()) return;
        }
        // An object without a RectTransform keeps its parent's rectangle and transform, so its
        // children are laid out as if directly under that parent.
        CanvasElement element = parent;
        element.object = &object;
        if (auto* rect = object.GetComponent<RectTransform>()) {
            RectTransform::Layout layout = rect->ComputeLayout(parent.rect);
            element.rect = layout.rect;
            element.localToCanvas = parent.localToCanvas * layout.localToParent;
        }
        element.groups = CanvasGroup::Apply(object, parent.groups);
        visit(element);
        for (Transform* child : object.GetTransform().GetChildren())
            Visit(child->GetGameObject(), element);
    }
};

}  // namespace

std::vector<Canvas*> CollectSortingCanvases(Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->IsEnabled() && canvas->IsSortingRoot()) canvases.push_back(canvas);
    }
    auto key = [](const Canvas* canvas) {
        // The key is compared from left to right: a camera canvas at depth 5 has (0, 5, order) and
        // precedes any overlay's (1, 0, order), even one with order -10. The fixed depth of 0
        // leaves overlays to be ordered by sorting order alone.
        Camera* camera = canvas->GetRenderCamera();
        // Overlays come after every camera.
        return std::make_tuple(camera ? 0 : 1, camera ? camera->GetDepth() : 0.0f,
                               canvas->GetSortingOrder());
    };
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&key](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return canvases;
}

const std::vector<Canvas*>& SortingCanvasCache::Get(Scene& scene) {
    // The scene is compared as well, since two scenes can have the same version number. A later
    // call may refill the list behind the returned reference.
    if (scene_ != &scene || version_ != scene.GetVersion()) {
        canvases_ = CollectSortingCanvases(scene);
        scene_ = &scene;
        version_ = scene.GetVersion();
    }
    return canvases_;
}

void WalkCanvas(Canvas& canvas, const Screen& screen,
                const std::function<void(const CanvasElement&)>& visit) {
    CanvasElement top;
    GameObject& object = canvas.GetGameObject();
    if (canvas.IsRootCanvas()) {
        // A root canvas takes its rectangle from the screen size in canvas units, not from a
        // RectTransform.
        Vec2 size = canvas.GetCanvasSize(screen);
        top.rect = {0.0f, 0.0f, size.x, size.y};
        // Resolve already includes the groups on the canvas's own object, so the walker starts at
        // the children. Passing the object through Visit too would apply them twice, turning an
        // alpha of 0.5 into 0.25.
        top.groups = CanvasGroup::Resolve(object);
        top.object = &object;
        visit(top);
        Walker walker{canvas, visit};
        for (Transform* child : object.GetTransform().GetChildren())
            walker.Visit(child->GetGameObject(), top);
        return;
    }
    // A canvas sorting on its own inside another: placed by its parents.
    CanvasElement parent;
    if (auto* rect = object.GetComponent<RectTransform>()) {
        if (RectTransform* parentRect = rect->GetParentRect()) {
            parent.rect = parentRect->GetRect();
            parent.localToCanvas = parentRect->GetLocalToCanvas();
        }
    }
    if (Transform* up = object.GetTransform().GetParent()) {
        // Resolved from the parent, because Visit applies the groups on the canvas's own object.
        parent.groups = CanvasGroup::Resolve(up->GetGameObject());
    }
    Walker walker{canvas, visit};
    walker.Visit(object, parent);
}

}  // namespace engine
