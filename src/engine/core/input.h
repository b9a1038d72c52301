#pragma once

#include "engine/math/vec.h"

namespace engine {

/// The primary pointer (mouse or first finger). The platform reports presses and releases as
/// they happen; BeginFrame makes what happened since the last frame this frame's state, so a
/// press and release between two frames both show.
class Input {
public:
    bool GetPointerDown() const { return down_; }
    bool GetPointerUp() const { return up_; }
    bool IsPointerHeld() const { return held_; }
    /// Screen pixels, origin at the bottom left.
    Vec2 GetPointerPosition() const { return position_; }

    /// When off, the platform reports only the first finger.
    bool IsMultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    void PressPointer(Vec2 position);
    void ReleasePointer(Vec2 position);
    void MovePointer(Vec2 position) { pendingPosition_ = position; }
    void BeginFrame();

private:
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    bool pendingDown_ = false;
    bool pendingUp_ = false;
    bool pendingHeld_ = false;
    bool multiTouch_ = true;
    Vec2 position_;
    Vec2 pendingPosition_;
};

/// The size of what is drawn on, in pixels.
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
};

}  // namespace engine
