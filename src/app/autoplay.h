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

/// The bot of RunAutoplay one frame at a time, for measuring the frames of a bot round. Loads
/// the scene when it has not been yet.
class AutoplayBot {
public:
    explicit AutoplayBot(engine::Engine& engine);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// The bot's taps for this frame, then one engine step of 1/60 s (or `step`, which must
    /// make it); after a round's last frame the next round begins.
    void Step(const std::function<void()>& step = {});

    class Player;

private:
    std::unique_ptr<Player> player_;
};
