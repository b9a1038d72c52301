#pragma once

#include <iosfwd>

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
