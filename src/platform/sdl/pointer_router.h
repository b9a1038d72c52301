#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {
class Input;
}

namespace platform::sdl {

/// Turns the window's mouse, finger and tap-key events into the engine's one primary pointer.
/// Positions come in drawable pixels from the top left; the engine gets them from the bottom
/// left. The pointer belongs to the source that pressed it until that source lets go: other
/// sources are ignored meanwhile, except that with multi-touch on a new finger takes it over.
class PointerRouter {
public:
    explicit PointerRouter(engine::Input& input) : input_(input) {}

    /// The drawable height in pixels, for turning positions upside down.
    void SetScreenHeight(float pixels) { screenHeight_ = pixels; }

    void MouseDown(engine::Vec2 position);
    void MouseUp(engine::Vec2 position);
    void MouseMove(engine::Vec2 position);
    void FingerDown(int64_t finger, engine::Vec2 position);
    void FingerUp(int64_t finger, engine::Vec2 position);
    void FingerMove(int64_t finger, engine::Vec2 position);
    /// The tap key: a press and a release at the given position (the window centre).
    void KeyDown(engine::Vec2 position);
    void KeyUp(engine::Vec2 position);

private:
    enum class Owner { None, Mouse, Finger, Key };

    engine::Vec2 ToEngine(engine::Vec2 position) const;
    void Press(Owner owner, engine::Vec2 position);
    void Release(engine::Vec2 position);

    engine::Input& input_;
    float screenHeight_ = 0.0f;
    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
};

}  // namespace platform::sdl
