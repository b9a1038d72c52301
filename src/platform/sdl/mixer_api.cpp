/*
 * Loads the mixer library and fills a table with its functions, all or nothing: a caller that gets
 * a table can use each pointer in it without a null check. Unlike a shared static, each call makes
 * a new table owned by the caller.
 */
#include "platform/sdl/mixer_api.h"

namespace platform::sdl {

std::unique_ptr<MixerApi> MixerApi::Load(std::string& error) {
    auto library = std::make_unique<SharedLibrary>(
        std::initializer_list<const char*>{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so",
                                           "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"});
    if (!library->IsLoaded()) {
        error = "cannot load SDL_mixer: " + library->GetError();
        return nullptr;
    }
    auto api = std::make_unique<MixerApi>();
    // The chain stops at the first name that is missing, so later pointers may still be null; the
    // half-filled table is dropped below.
    bool found = library->Find("Mix_OpenAudio", api->OpenAudio) &&
                 library->Find("Mix_QuerySpec", api->QuerySpec) &&
                 library->Find("Mix_AllocateChannels", api->AllocateChannels) &&
                 library->Find("Mix_LoadWAV_RW", api->LoadWAV_RW) &&
                 library->Find("Mix_FreeChunk", api->FreeChunk) &&
                 library->Find("Mix_GroupAvailable", api->GroupAvailable) &&
                 library->Find("Mix_GroupOldest", api->GroupOldest) &&
                 library->Find("Mix_Volume", api->Volume) &&
                 library->Find("Mix_PlayChannel", api->PlayChannel) &&
                 library->Find("Mix_HaltChannel", api->HaltChannel) &&
                 library->Find("Mix_CloseAudio", api->CloseAudio);
    if (!found) {
        error = "SDL_mixer lacks a call the game needs";
        return nullptr;
    }
    // The library must live as long as the pointers into it, so the table owns it.
    api->library_ = std::move(library);
    return api;
}

}  // namespace platform::sdl
