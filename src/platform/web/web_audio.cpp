/*
 * Registers each synthesised clip with the page once, under its name. Play then sends just the
 * name, volume and pitch, so no samples cross during a frame.
 */
#include "platform/web/web_audio.h"

#include <string>

#include "engine/audio/audio.h"
#include "platform/sdl/clip_synth.h"
#include "platform/web/page_calls.h"

namespace platform::web {

namespace {
constexpr int kSampleRate = 44100;
}  // namespace

WebAudio::WebAudio() {
    for (std::string_view name : platform::sdl::ClipNames()) {
        std::vector<float> samples = platform::sdl::SynthesizeClip(name, kSampleRate);
        // A string_view need not end in a zero, and the page reads the name as a C string.
        std::string key(name);
        hoopdrop_audio_add_clip(key.c_str(), samples.data(), static_cast<int>(samples.size()),
                                kSampleRate);
    }
}

void WebAudio::Play(engine::Audio& audio) {
    for (const engine::Audio::Sound& sound : audio.GetPendingSounds())
        hoopdrop_audio_play(sound.clip.c_str(), sound.volume, sound.pitch);
    for (int milliseconds : audio.GetPendingVibrations())
        hoopdrop_vibrate(milliseconds);
    // Drained after both loops, so the next frame does not repeat these requests.
    audio.Drain();
}

void WebAudio::SetSuspended(bool suspended) {
    hoopdrop_audio_suspend(suspended ? 1 : 0);
}

}  // namespace platform::web
