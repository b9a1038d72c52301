/*
 * Resolves the image library's functions once per process, in a static set up by the first call,
 * so a failure is remembered too and not tried again.
 */
#include "platform/sdl/image_api.h"

#include <string>

#include "engine/log/log.h"

namespace platform::sdl {

const ImageApi* ImageApi::Get() {
    static const std::unique_ptr<ImageApi> api = []() -> std::unique_ptr<ImageApi> {
        auto library = std::make_unique<SharedLibrary>(
            std::initializer_list<const char*>{"libSDL2_image-2.0.so.0", "libSDL2_image.so",
                                               "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"});
        auto loaded = std::make_unique<ImageApi>();
        if (!library->IsLoaded() || !library->Find("IMG_SavePNG", loaded->SavePNG) ||
            !library->Find("IMG_Load", loaded->Load) ||
            !library->Find("IMG_Load_RW", loaded->LoadRW)) {
            engine::log::Error("cannot load SDL_image: " + library->GetError());
            return nullptr;
        }
        // The table takes over the library, which would otherwise be unloaded when this lambda
        // returns and leave the function pointers dangling.
        loaded->library_ = std::move(library);
        return loaded;
    }();
    return api.get();
}

}  // namespace platform::sdl
