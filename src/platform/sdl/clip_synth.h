#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace platform::sdl {

/// The clips the game plays by name: the rope's "poc", the pass "woosh", the pick-up "jingle",
/// the chain's "flame" and "bigBounce", and the rim and wall bounces "bounce1" to "bounce3".
std::span<const std::string_view> ClipNames();

/// The named clip as mono samples in -1..1 at sampleRate samples per second; empty for a name
/// no clip has. The same name and rate always give the same samples, so a clip synthesised at
/// sampleRate / pitch and played at sampleRate sounds pitch times higher.
std::vector<float> SynthesizeClip(std::string_view name, double sampleRate);

}  // namespace platform::sdl
