#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/affine2.h"
#include "engine/render/rect.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;
struct Screen;

/// One visible element of a canvas as a walk meets it.
struct CanvasElement {
    GameObject* object = nullptr;
    /// The element's rectangle in its units, and its units to canvas units.
    Rect rect;
    Affine2 localToCanvas;
    CanvasGroup::Inherited groups;
};

/// The canvases drawn and hit on their own (roots and those overriding sorting) that are
/// active and enabled, in drawing order: camera canvases by their camera's depth then sorting
/// order, then overlays by sorting order. Ties keep scene order.
std::vector<Canvas*> CollectSortingCanvases(Scene& scene);

/// CollectSortingCanvases of one scene, collected again only when the scene's version moved.
class SortingCanvasCache {
public:
    const std::vector<Canvas*>& Get(Scene& scene);

private:
    const Scene* scene_ = nullptr;
    uint64_t version_ = 0;
    std::vector<Canvas*> canvases_;
};

/// Visits the active elements of a sorting canvas in hierarchy order (parents first), skipping
/// canvases below it that are disabled or sort on their own.
void WalkCanvas(Canvas& canvas, const Screen& screen,
                const std::function<void(const CanvasElement&)>& visit);

}  // namespace engine
