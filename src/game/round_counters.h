#pragma once

struct HoopPass;

/// The achievement counters the round's moments move, while achievements are on and a manager
/// exists.
namespace round_counters {

/// One more rope cut (persistent).
void RopeCut();
/// Perfects, the best chain, the pig skin's chain, bounces, perfect bounces, the round's score
/// and the cumulated score.
void Pass(const HoopPass& pass);

}  // namespace round_counters
