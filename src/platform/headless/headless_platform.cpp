/*
 * Steps the engine in a loop until the frame limit, a quit request or a stop signal, then quits
 * it. The signal handler only sets an atomic flag, which the loop reads between frames, so a frame
 * under way is completed.
 */
#include "platform/headless/headless_platform.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/engine.h"

namespace platform::headless {

namespace {

std::atomic<bool> stopRequested{false};

void RequestStop(int) {
    stopRequested = true;
}

}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
}

int Run(engine::Engine& engine, const Options& options) {
    // The former handlers are kept and put back after the run.
    auto previousInt = std::signal(SIGINT, RequestStop);
    auto previousTerm = std::signal(SIGTERM, RequestStop);

    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (stopRequested || engine.IsQuitRequested()) break;
        int fps = engine.GetTime().GetTargetFrameRate();
        double delta = 1.0 / 60.0;
        // A target of 30 gives steps of 1/30 s; a target of 0 or less keeps 1/60.
        if (options.realtime && fps > 0) delta = 1.0 / fps;
        if (options.beforeFrame) options.beforeFrame(frame + 1);
        engine.Step(delta);
        engine.GetAudio().Drain();
        if (options.realtime) {
            // Deadlines build on the previous deadline, not on the present time, so a late frame
            // is caught up by shorter sleeps.
            next +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delta));
            std::this_thread::sleep_until(next);
        }
    }
    engine.Quit();

    stopRequested = false;  // this run has taken the stop
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return 0;
}

}  // namespace platform::headless
