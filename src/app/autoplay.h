#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

namespace engine {
class Engine;
}

/// Plays `rounds` rounds as a player would: it watches the swing, taps through the engine's
/// input when the predicted flight ends in the next hoop (a little late or early now and then,
/// from the engine's seeded random source), and restarts after each end of round the way the
/// restart control does. A round lasting 10 minutes of game time is ended on purpose. Prints
/// one line per round, `round I score S best B hoops H perfects P bounces K frames F`, then
/// `rounds N mean M best B sim-seconds S wall-seconds W speedup Kx`. The scene's builder must be
/// set; the scene is loaded here when it has not been yet. Returns the process exit status.
int RunAutoplay(engine::Engine& engine, int rounds, std::ostream& out);

/// The same bot one frame at a time, for a platform that owns the frame loop (the page): each
/// StepFrame plays one 1/60 s frame; the lines are written as rounds end, the summary after the
/// last one.
class AutoplayRun {
public:
    AutoplayRun(engine::Engine& engine, int rounds, std::ostream& out);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    /// Plays one frame; false once every round has been played and the summary written.
    bool StepFrame();
    bool IsDone() const { return done_; }

private:
    struct State;
    void WriteSummary();

    int rounds_;
    std::ostream& out_;
    std::unique_ptr<State> state_;
    bool done_ = false;
};

/// The bot of RunAutoplay one frame at a time and without end, for measuring the frames of a bot
/// round. Loads the scene when it has not been yet.
class AutoplayBot {
public:
    explicit AutoplayBot(engine::Engine& engine);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// The bot's taps for this frame, then one engine step of 1/60 s (or `step`, which must
    /// make it); after a round's last frame the next round begins.
    void Step(const std::function<void()>& step = {});

private:
    struct State;
    std::unique_ptr<State> state_;
};
