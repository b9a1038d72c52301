/*
 * Moves pictures between tightly packed RGBA bytes and SDL surfaces, with the image library doing
 * the file formats. Both readers end in the same conversion, so whatever format a picture had, its
 * pixels come out in one layout. Failures come back as an empty value, false or an error text, not
 * as exceptions.
 */
#include "platform/sdl/rgba_image.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "platform/sdl/image_api.h"

namespace platform::sdl {

namespace {

// Frees the surface on each early return of the functions below.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Converts into a new surface and copies from that; the caller keeps ownership of the one passed
// in.
std::optional<RgbaImage> ToRgba(SDL_Surface* surface) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < image.height; ++row) {
        // Rows are copied one by one because SDL may pad them: the source advances by its pitch,
        // the target by exactly width * 4 bytes.
        std::memcpy(&image.pixels[static_cast<size_t>(row) * image.width * 4],
                    source + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    return image;
}

}  // namespace

engine::Color RgbaImage::At(int x, int y) const {
    // In an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Nothing checks the range,
    // so x and y must lie inside the image.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool SavePng(const RgbaImage& image, const std::filesystem::path& path) {
    // The surface only borrows the pixels; IMG_SavePNG does not write through it.
    const ImageApi* img = ImageApi::Get();
    if (!img) return false;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || img->SavePNG(surface.get(), path.c_str()) != 0) {
        engine::log::Error("cannot write " + path.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<RgbaImage> LoadPng(const std::filesystem::path& path) {
    const ImageApi* img = ImageApi::Get();
    if (!img) return std::nullopt;
    SurfacePtr loaded(img->Load(path.c_str()));
    if (!loaded) return std::nullopt;
    return ToRgba(loaded.get());
}

engine::DecodedImage DecodeImageFile(std::string_view bytes) {
    const ImageApi* img = ImageApi::Get();
    if (!img) return {0, 0, {}, "the image library is not available"};
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return {0, 0, {}, "the image is too large"};
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return {0, 0, {}, SDL_GetError()};
    // The 1 makes the library close the stream, whether or not the picture loads.
    SurfacePtr loaded(img->LoadRW(source, 1));
    if (!loaded) return {0, 0, {}, std::string("not a readable image: ") + SDL_GetError()};
    std::optional<RgbaImage> rgba = ToRgba(loaded.get());
    if (!rgba) return {0, 0, {}, std::string("cannot convert the image: ") + SDL_GetError()};
    return {rgba->width, rgba->height, std::move(rgba->pixels), {}};
}

}  // namespace platform::sdl
