#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace platform::sdl {

/// Plays the engine's sound requests through SDL_mixer with clips synthesised at start. With no
/// audio device it stays silent, saying so once.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool IsOpen() const { return open_; }
    /// Starts the clip on a free channel (or the oldest one) at the request's volume and pitch.
    void Play(const engine::Audio::Sound& sound);

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    /// The clip at a pitch in hundredths; made on first use, nothing for an unknown clip.
    Mix_Chunk* Chunk(const std::string& clip, int pitchPercent);

    bool open_ = false;
    int sampleRate_ = 0;
    std::map<std::pair<std::string, int>, ChunkPtr> chunks_;
    std::set<std::string> unknownClips_;
};

}  // namespace platform::sdl
