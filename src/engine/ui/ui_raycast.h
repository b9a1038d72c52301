#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;
struct Screen;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

/// Every element under a screen point (pixels, bottom left origin) that receives pointer
/// events, topmost first: active and enabled graphics with the raycast target switch on, on a
/// canvas with a GraphicRaycaster, not below a canvas group that stops blocking raycasts.
/// Transparent elements count.
std::vector<RaycastResult> RaycastUI(Scene& scene, const Screen& screen, Vec2 screenPoint);
/// The same over sorting canvases already collected (CollectSortingCanvases).
std::vector<RaycastResult> RaycastUI(const std::vector<Canvas*>& canvases, const Screen& screen,
                                     Vec2 screenPoint);

}  // namespace engine
