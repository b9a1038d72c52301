#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Sounds and vibrations the game asked for this frame. The platform plays and drains them; the
/// headless platform only drains, so tests can read what was asked.
class Audio {
public:
    struct Sound {
        std::string clip;
        float volume;
        float pitch;
    };

    void Play(std::string clip, float volume = 1.0f, float pitch = 1.0f) {
        sounds_.push_back({std::move(clip), volume, pitch});
    }
    void Vibrate(int milliseconds) { vibrations_.push_back(milliseconds); }

    const std::vector<Sound>& GetPendingSounds() const { return sounds_; }
    const std::vector<int>& GetPendingVibrations() const { return vibrations_; }
    void Drain() {
        sounds_.clear();
        vibrations_.clear();
    }

private:
    std::vector<Sound> sounds_;
    std::vector<int> vibrations_;
};

}  // namespace engine
