/*
 * Passes a clip to the engine only if it has a name and the player's sound is on. Play also
 * records the name, even when nothing is heard.
 */
#include "leaderboard/leaderboard_audio.h"

#include "data/player_data.h"
#include "engine/core/engine.h"

namespace {

void PlayIfSoundOn(const std::string& clip) {
    if (clip.empty() || !PlayerData::Instance().Storage().IsSoundEnabled) return;
    engine::Engine::Get().GetAudio().Play(clip);
}

}  // namespace

void LeaderboardAudio::Play(const std::string& clip) {
    _audioSource = clip;
    PlayIfSoundOn(clip);
}

void LeaderboardAudio::PlayOneShot(const std::string& clip) {
    PlayIfSoundOn(clip);
}
