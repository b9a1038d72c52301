#pragma once

struct _SDL_Haptic;

namespace platform::sdl {

/// The device's rumble, when it has one; otherwise vibrations do nothing.
class Haptics {
public:
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Vibrate(int milliseconds);

private:
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace platform::sdl
