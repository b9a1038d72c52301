#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace platform::headless {

struct Options {
    /// Frames to run; -1 runs until the engine is asked to quit (or SIGINT/SIGTERM).
    int frames = -1;
    /// Pace frames at the target frame rate instead of running them as fast as possible.
    bool realtime = false;
    /// Called before each frame's step with the frame's number (1 for the first).
    std::function<void(int frame)> beforeFrame;
};

/// Runs frames of exactly 1/60 s (1/target frame rate when paced) without window or sound.
/// Returns the process exit status.
int Run(engine::Engine& engine, const Options& options);

/// From now on SIGINT and SIGTERM ask Run to stop, also before it has begun: a stop asked for
/// while the game starts ends the run before its first frame, as a normal quit.
void CatchStopSignals();

}  // namespace platform::headless
