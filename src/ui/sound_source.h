#pragma once

#include <string>

/// One sound the scene can play: a named clip of the platform's synthesised set, with its
/// volume and pitch.
struct SoundSource {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;

    /// Asks the engine's audio to play the clip this frame; an empty clip plays nothing.
    void Play() const;
};
