/*
 * Turns SDL's event queue into input for the engine and decides when the engine is paused. Poll
 * drains the queue through Handle, which passes pointer, finger and space-bar events to the router
 * in drawable pixels and records window and app state in flags. Only after the queue is empty does
 * UpdatePause combine those flags, so a burst of focus changes reaches the engine as one change at
 * most. Wait leaves the queue untouched, so a Poll must follow it to handle what arrived.
 */
#include "platform/sdl/event_pump.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "platform/sdl/window.h"

namespace platform::sdl {

namespace {

constexpr int kPausedWaitMs = 100;

}  // namespace

EventPump::EventPump(engine::Engine& engine, const Window& window, bool followsFocus)
    : engine_(engine), window_(window), router_(engine.GetInput()), followsFocus_(followsFocus) {}

void EventPump::Poll() {
    int width = 0;
    int height = 0;
    window_.GetDrawableSize(width, height);
    // Set before the loop, so the router has the current height when the first press arrives.
    router_.SetScreenHeight(static_cast<float>(height));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
    UpdatePause();
}

void EventPump::Wait() {
    // With a null event SDL leaves what it finds in the queue for the next Poll; with no event,
    // the call returns after 100 ms.
    SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine_.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event under this id; taking both would press
            // twice for one finger.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                router_.MouseDown(MousePixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                router_.MouseUp(MousePixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                router_.MouseMove(MousePixels(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            // The reverse case: fingers SDL makes up from the mouse, which the mouse cases already
            // handle.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                router_.FingerDown(event.tfinger.fingerId,
                                   FingerPixels(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                router_.FingerUp(event.tfinger.fingerId,
                                 FingerPixels(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                router_.FingerMove(event.tfinger.fingerId,
                                   FingerPixels(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            // A held key sends further key-downs marked as repeats; only the first counts as a
            // press.
            if (event.key.keysym.sym == SDLK_SPACE && !event.key.repeat) router_.KeyDown(Centre());
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_SPACE) router_.KeyUp(Centre());
            break;
        default:
            break;
    }
}

void EventPump::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            engine_.Quit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            break;
        default:
            break;
    }
}

void EventPump::UpdatePause() {
    // Any one flag is enough to pause: a window restored without focus stays paused until focus
    // returns. A quit request lifts the pause.
    bool paused =
        followsFocus_ && !engine_.IsQuitRequested() && (minimised_ || unfocused_ || background_);
    // The engine hears of changes only, not of the state at each Poll.
    if (paused == paused_) return;
    paused_ = paused;
    engine_.SetPaused(paused);
}

engine::Vec2 EventPump::MousePixels(int x, int y) const {
    // At a scale of 2, x = 10 covers pixels 20 to 22 and gives 21.
    engine::Vec2 scale = window_.GetPixelScale();
    // The middle of the window coordinate's square of pixels.
    return {(static_cast<float>(x) + 0.5f) * scale.x, (static_cast<float>(y) + 0.5f) * scale.y};
}

engine::Vec2 EventPump::FingerPixels(float x, float y) const {
    int width = 0;
    int height = 0;
    window_.GetDrawableSize(width, height);
    // SDL gives finger positions as fractions of the window: 0.25 across 800 pixels is 200.
    return {x * static_cast<float>(width), y * static_cast<float>(height)};
}

engine::Vec2 EventPump::Centre() const {
    int width = 0;
    int height = 0;
    window_.GetDrawableSize(width, height);
    return {static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f};
}

}  // namespace platform::sdl
