#pragma once

struct HoopPass;

/// What the player hears and feels at the round's moments, each behind the player's sound and
/// vibration switches.
namespace round_feedback {

/// A light pulse and the "poc" of the cut.
void RopeCut();
/// A perfect pass whooshes; from the burning chain on it vibrates three times and plays the
/// flame (the chain's first burning pass) or the big bounce.
void Pass(const HoopPass& pass);

}  // namespace round_feedback
