#pragma once

#include <chrono>

namespace platform::sdl {

/// Measures real frame times and holds frames back to the target frame rate where the
/// display's vertical sync does not already.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer() : last_(Clock::now()), deadline_(last_) {}

    /// Real seconds since the previous call (or the start, or Restart).
    double Tick();
    /// Forgets the time spent away (a pause), so the next frame does not see it.
    void Restart();
    /// Sleeps until the frame's share of a second at targetFps has passed, unless vsync at
    /// refreshRate Hz already holds frames to about that rate. A target of -1 paces to the
    /// display (60 Hz when its rate is unknown) only when there is no vsync.
    void Pace(int targetFps, bool vsync, int refreshRate);

private:
    Clock::time_point last_;
    Clock::time_point deadline_;
};

}  // namespace platform::sdl
