#pragma once

#include "platform/sdl/pointer_router.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace platform::sdl {

class Window;

/// Hands SDL's waiting events to the engine: pointer presses, releases and moves, the tap key,
/// pause while the window is minimised, unfocused or in the background, and quit on close.
class EventPump {
public:
    /// With followsFocus off (an offscreen window), focus and visibility never pause.
    EventPump(engine::Engine& engine, const Window& window, bool followsFocus);

    /// Handles every waiting event; pause and quit callbacks run from here.
    void Poll();
    /// Sleeps until an event arrives or a short while passes.
    void Wait();
    bool IsPaused() const { return paused_; }

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdatePause();
    /// An SDL mouse position (window coordinates) in drawable pixels.
    engine::Vec2 MousePixels(int x, int y) const;
    /// An SDL finger position (0..1 of the window) in drawable pixels.
    engine::Vec2 FingerPixels(float x, float y) const;
    engine::Vec2 Centre() const;

    engine::Engine& engine_;
    const Window& window_;
    PointerRouter router_;
    bool followsFocus_;
    bool minimised_ = false;
    bool unfocused_ = false;
    bool background_ = false;
    bool paused_ = false;
};

}  // namespace platform::sdl
