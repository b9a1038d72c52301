/*
 * Gathers pointer events as they arrive and hands them over once per frame, so the state stays
 * steady within a frame.
 */
#include "engine/core/input.h"

namespace engine {

void Input::PressPointer(Vec2 position) {
    pendingDown_ = true;
    pendingHeld_ = true;
    pendingPosition_ = position;
}

void Input::ReleasePointer(Vec2 position) {
    pendingUp_ = true;
    pendingHeld_ = false;
    pendingPosition_ = position;
}

void Input::BeginFrame() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    held_ = pendingHeld_;
    position_ = pendingPosition_;
    // Presses and releases last one frame; pendingHeld_ stays set until a release.
    pendingDown_ = false;
    pendingUp_ = false;
}

}  // namespace engine
