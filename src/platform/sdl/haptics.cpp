/*
 * Opens the first haptic device that can rumble and holds it, with SDL's haptic subsystem, until
 * destruction.
 */
#include "platform/sdl/haptics.h"

#include <SDL.h>

#include <string>

#include "engine/log/log.h"

namespace platform::sdl {

namespace {

constexpr float kStrength = 0.75f;

}  // namespace

Haptics::Haptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            engine::log::Debug(std::string("vibrating through ") + SDL_HapticName(i));
        } else {
            SDL_HapticClose(haptic);
        }
    }
    // Without a device the subsystem is given back at once, which is why the destructor does
    // nothing when the pointer is null.
    if (!haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

Haptics::~Haptics() {
    if (!haptic_) return;
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::Vibrate(int milliseconds) {
    // A negative length must not reach the cast: -1 would become 4294967295 milliseconds.
    if (haptic_ && milliseconds > 0) {
        SDL_HapticRumblePlay(haptic_, kStrength, static_cast<Uint32>(milliseconds));
    }
}

}  // namespace platform::sdl
