/*
 * Wraps an SDL shared object handle, loaded from the first name that works and unloaded on
 * destruction.
 */
#include "platform/sdl/shared_library.h"

#include <SDL.h>

namespace platform::sdl {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        handle_ = SDL_LoadObject(name);
        if (handle_) return;
        // Keeps the first name's error; failures of later names do not replace it.
        if (error_.empty()) error_ = SDL_GetError();
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_) SDL_UnloadObject(handle_);
}

void* SharedLibrary::FindSymbol(const char* name) const {
    return handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
}

}  // namespace platform::sdl
