#pragma once

namespace engine {
class Scene;
}
class UIManager;

/// Builds the game's UI tree and its controller: one canvas drawn through the main camera,
/// scaled so that the 450 x 800 reference layout fits any portrait screen, with the flash, the
/// heads-up display, the floating-text templates, the home, skin and end-of-round screens and
/// the unlock announcements; the world-space score of the alternate UI under the camera; an
/// event system when the scene has none. The main camera must exist: the camera is put in a
/// container at the origin (if it has no parent yet), which the alternate UI's flash shakes.
UIManager* BuildUI(engine::Scene& scene);
