/*
 * Keeps two time points: one to measure the gap between frames, and a deadline that moves on by
 * one period per paced frame, so that small oversleeps do not add up.
 */
#include "platform/sdl/frame_pacer.h"

#include <thread>

namespace platform::sdl {

namespace {

constexpr int kFallbackRefreshRate = 60;

}  // namespace

double FramePacer::Tick() {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

void FramePacer::Restart() {
    last_ = Clock::now();
    deadline_ = last_;
}

void FramePacer::Pace(int targetFps, bool vsync, int refreshRate) {
    int fps = targetFps;
    if (fps <= 0) {
        if (vsync) return;
        fps = refreshRate > 0 ? refreshRate : kFallbackRefreshRate;
    } else if (vsync && refreshRate > 0 && fps >= refreshRate - 1) {
        // On a 60 Hz display with vsync, a target of 59 or more returns here, while 58 or 30 goes
        // on to sleep.
        return;
    }
    Clock::time_point now = Clock::now();
    auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    deadline_ += period;
    // A frame that ran long starts a new rhythm instead of a burst of catch-up frames.
    if (deadline_ < now) {
        deadline_ = now;
        return;
    }
    std::this_thread::sleep_until(deadline_);
}

}  // namespace platform::sdl
