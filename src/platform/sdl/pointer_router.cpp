/*
 * Filters the events of several sources down to one pointer by keeping its current owner and, for
 * touch, a finger id. A press claims the pointer, and only a matching release frees it. Positions
 * are flipped on the way to the engine, so the screen height has to be set first.
 */
#include "platform/sdl/pointer_router.h"

#include "engine/core/input.h"

namespace platform::sdl {

engine::Vec2 PointerRouter::ToEngine(engine::Vec2 position) const {
    // With a height of 800, a y of 100 from the top becomes 700 from the bottom.
    return {position.x, screenHeight_ - position.y};
}

void PointerRouter::Press(Owner owner, engine::Vec2 position) {
    owner_ = owner;
    input_.PressPointer(ToEngine(position));
}

void PointerRouter::Release(engine::Vec2 position) {
    owner_ = Owner::None;
    input_.ReleasePointer(ToEngine(position));
}

void PointerRouter::MouseDown(engine::Vec2 position) {
    if (owner_ == Owner::None) Press(Owner::Mouse, position);
}

void PointerRouter::MouseUp(engine::Vec2 position) {
    if (owner_ == Owner::Mouse) Release(position);
}

void PointerRouter::MouseMove(engine::Vec2 position) {
    // A mouse that hovers still moves the pointer, as a desktop player expects.
    if (owner_ == Owner::None || owner_ == Owner::Mouse) input_.MovePointer(ToEngine(position));
}

void PointerRouter::FingerDown(int64_t finger, engine::Vec2 position) {
    // On a takeover the engine gets a second press with no release between. If finger 7 takes over
    // from finger 3, the later lift of 3 no longer matches and is ignored.
    bool takesOver = owner_ == Owner::Finger && input_.IsMultiTouchEnabled();
    if (owner_ != Owner::None && !takesOver) return;
    finger_ = finger;
    Press(Owner::Finger, position);
}

void PointerRouter::FingerUp(int64_t finger, engine::Vec2 position) {
    if (owner_ == Owner::Finger && finger_ == finger) Release(position);
}

void PointerRouter::FingerMove(int64_t finger, engine::Vec2 position) {
    if (owner_ == Owner::Finger && finger_ == finger) input_.MovePointer(ToEngine(position));
}

void PointerRouter::KeyDown(engine::Vec2 position) {
    if (owner_ == Owner::None) Press(Owner::Key, position);
}

void PointerRouter::KeyUp(engine::Vec2 position) {
    if (owner_ == Owner::Key) Release(position);
}

}  // namespace platform::sdl
