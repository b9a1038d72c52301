#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "platform/sdl/mixer_api.h"

namespace platform::sdl {

/// Plays the engine's sound requests through SDL_mixer (loaded when the player is made) with
/// clips synthesised at start. Without the mixer or an audio device it stays silent, saying so
/// once.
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
        decltype(&Mix_FreeChunk) free;
        void operator()(Mix_Chunk* chunk) const { free(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    /// The clip at a pitch in hundredths; made on first use, nothing for an unknown clip.
    Mix_Chunk* Chunk(const std::string& clip, int pitchPercent);

    std::unique_ptr<MixerApi> mix_;
    bool open_ = false;
    int sampleRate_ = 0;
    std::map<std::pair<std::string, int>, ChunkPtr> chunks_;
    std::set<std::string> unknownClips_;
};

}  // namespace platform::sdl
