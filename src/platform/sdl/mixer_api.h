#pragma once

#include <SDL_mixer.h>

#include <memory>

#include "platform/sdl/shared_library.h"

namespace platform::sdl {

/// The SDL_mixer calls the sound player makes, found in the mixer library at run time.
struct MixerApi {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;

    /// Loads the mixer; nothing (with the reason in `error`) when it or one of its calls is
    /// missing.
    static std::unique_ptr<MixerApi> Load(std::string& error);

private:
    std::unique_ptr<SharedLibrary> library_;
};

}  // namespace platform::sdl
