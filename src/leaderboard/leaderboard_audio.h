#pragma once

#include <string>

#include "engine/scene/component.h"

/// The leaderboard's sounds, played only while the player's sound switch is on.
class LeaderboardAudio : public engine::Component {
public:
    /// Plays `clip` as the screen's running sound; an empty clip plays nothing.
    void Play(const std::string& clip);
    void PlayOneShot(const std::string& clip);
    /// Forgets the running sound; the engine's sounds are short one-shots that end by themselves.
    void Stop() { _audioSource.clear(); }

    std::string _audioSource;
};
