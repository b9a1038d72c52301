#pragma once

#include <SDL_image.h>

#include <memory>

#include "platform/sdl/shared_library.h"

namespace platform::sdl {

/// The SDL_image calls the platform uses, found in the image library at run time.
struct ImageApi {
    decltype(&IMG_SavePNG) SavePNG = nullptr;
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_Load_RW) LoadRW = nullptr;

    /// The library, loaded on first use and kept; nullptr (logged once) when it cannot load.
    static const ImageApi* Get();

private:
    std::unique_ptr<SharedLibrary> library_;
};

}  // namespace platform::sdl
