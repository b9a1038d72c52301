/*
 * Forwards a clip with its volume and pitch to the engine's audio.
 */
#include "ui/sound_source.h"

#include "engine/core/engine.h"

void SoundSource::Play() const {
    if (clip.empty()) return;
    engine::Engine::Get().GetAudio().Play(clip, volume, pitch);
}
