#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {
class Camera;
}

/// Stateless screen helpers.
class UIUtils {
public:
    /// True when the screen point (pixels, bottom left origin; z ignored) is over a UI element
    /// that receives pointer events, transparent ones included.
    static bool IsPointerOverUIObject(engine::Vec3 position);
    /// Letterboxes the cameras to width:height with equal bars above and below when the screen
    /// is narrower than that ratio; wider screens keep their viewports.
    static void ForceRatio(const std::vector<engine::Camera*>& cameras, float width, float height);
    /// "m : ss" from a minute on, else "0s" below ten seconds, the seconds alone from ten, and
    /// the empty text for less than a second.
    static std::string GetCountDownText(float time);
};
