/*
 * Turns sound requests into mixer playback. The constructor loads the mixer, opens the audio
 * device and reads back its rate; each clip is then synthesised as floats, wrapped as a WAV in
 * memory and loaded by the mixer into a chunk. Chunks are cached by clip and pitch, so Play
 * synthesises only what has no chunk yet. While open_ is false, neither Play nor the destructor
 * touches the mixer.
 */
#include "platform/sdl/sound_player.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/log/log.h"
#include "platform/sdl/clip_synth.h"

namespace platform::sdl {

namespace {

// How many sounds can overlap before Play takes over the oldest channel.
constexpr int kChannels = 16;

// Lowest byte first whatever the machine's byte order, as WAV needs: 0x1234 in 2 bytes gives 0x34,
// 0x12.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

/// A mono 16-bit WAV image of the samples: the mixer converts it to the device's format.
std::vector<uint8_t> ToWav(const std::vector<float>& samples, int sampleRate) {
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    for (char c : {'R', 'I', 'F', 'F'})
        wav.push_back(static_cast<uint8_t>(c));
    // The size of all that follows this field: the 44 header bytes less the first 8, plus the
    // data. 100 samples make 200 data bytes, so 236.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        wav.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(wav, 16, 4);                                     // format chunk size
    PutLittleEndian(wav, 1, 2);                                      // PCM
    PutLittleEndian(wav, 1, 2);                                      // mono
    PutLittleEndian(wav, static_cast<uint32_t>(sampleRate), 4);      // frames per second
    PutLittleEndian(wav, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    PutLittleEndian(wav, 2, 2);                                      // bytes per frame
    PutLittleEndian(wav, 16, 2);                                     // bits per sample
    for (char c : {'d', 'a', 't', 'a'})
        wav.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(wav, dataBytes, 4);
    for (float s : samples) {
        // Clamped before scaling, so the product fits 16 bits: 2.0 gives 32767, not a wrapped
        // negative.
        auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(wav, static_cast<uint16_t>(value), 2);
    }
    return wav;
}

}  // namespace

SoundPlayer::SoundPlayer() {
    std::string error;
    mix_ = MixerApi::Load(error);
    if (!mix_) {
        engine::log::Warning("running silent: " + error);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mix_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        engine::log::Warning(std::string("no audio device, running silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate than was asked for. Chunk synthesises for this one, so it
    // must be known before the loop below.
    mix_->QuerySpec(&sampleRate_, &format, &channels);
    mix_->AllocateChannels(kChannels);
    for (std::string_view name : ClipNames())
        Chunk(std::string(name), 100);
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    // After the halt, so that no channel still plays from a chunk, and before the mixer that frees
    // them closes.
    chunks_.clear();
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On a 48000 Hz device, pitch 200 synthesises at 24000 Hz: half the samples, played in half the
// time, an octave up. The pitch is a divisor and must not be 0; Play keeps it within 25 to 400.
Mix_Chunk* SoundPlayer::Chunk(const std::string& clip, int pitchPercent) {
    auto key = std::make_pair(clip, pitchPercent);
    if (auto found = chunks_.find(key); found != chunks_.end()) return found->second.get();
    // Synthesised at a lower rate and played at the device's, a clip sounds higher.
    std::vector<float> samples = SynthesizeClip(clip, sampleRate_ * 100.0 / pitchPercent);
    if (samples.empty()) {
        // The set limits the warning to one for each name, though every call for an unknown clip
        // tries the synthesis again.
        if (unknownClips_.insert(clip).second) {
            engine::log::Warning("no sound clip named \"" + clip + "\"");
        }
        return nullptr;
    }
    std::vector<uint8_t> wav = ToWav(samples, sampleRate_);
    ChunkPtr chunk(
        mix_->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1),
        ChunkDeleter{mix_->FreeChunk});
    if (!chunk) {
        engine::log::Warning("cannot load sound clip \"" + clip + "\": " + SDL_GetError());
        return nullptr;
    }
    // The map keeps ownership, and entries stay until the destructor, so the pointer can be handed
    // to a channel.
    return chunks_.emplace(key, std::move(chunk)).first->second.get();
}

void SoundPlayer::Play(const engine::Audio::Sound& sound) {
    if (!open_ || sound.volume <= 0.0f) return;
    // Whole hundredths let near pitches share a chunk: 1.004 and 1.0 both become 100. The clamp
    // leaves at most 376 chunks a clip.
    int pitchPercent = static_cast<int>(std::lround(std::clamp(sound.pitch, 0.25f, 4.0f) * 100));
    Mix_Chunk* chunk = Chunk(sound.clip, pitchPercent);
    if (!chunk) return;
    int channel = mix_->GroupAvailable(-1);
    if (channel < 0) channel = mix_->GroupOldest(-1);
    if (channel < 0) return;
    // The volume is set before the start so that no part of the clip plays at another volume.
    mix_->Volume(channel,
                 static_cast<int>(std::lround(std::min(sound.volume, 1.0f) * MIX_MAX_VOLUME)));
    mix_->PlayChannel(channel, chunk, 0);
}

}  // namespace platform::sdl
