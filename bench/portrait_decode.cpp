#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "platform/sdl/rgba_image.h"
#include "profiles/portrait_decoder.h"

namespace {

// A portrait-like picture: smooth shading with some grain, so the encoders get neither a flat
// nor a random image.
std::string EncodedPortrait(int side, bool jpeg) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    uint32_t grain = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            grain = grain * 1664525u + 1013904223u;
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 255 / side);
            p[1] = static_cast<uint8_t>(y * 255 / side);
            p[2] = static_cast<uint8_t>(128 + (grain >> 28));
            p[3] = 255;
        }
    }
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("hoopdrop-portrait-bench-" + std::to_string(getpid()));
    if (jpeg) {
        IMG_SaveJPG(surface, file.c_str(), 90);
    } else {
        IMG_SavePNG(surface, file.c_str());
    }
    SDL_FreeSurface(surface);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// One accepted portrait of state.range(0) pixels a side from bytes to sprite: the structure
// checks, the decode and the copy into the sprite, as the download callback does it on the main
// thread.
void DecodePortraitOfSide(benchmark::State& state, bool jpeg) {
    engine::Engine engine;
    engine.SetImageDecoder(platform::sdl::DecodeImageFile);
    PortraitLimits limits;
    limits.maxSide = 512;  // measured past the default cap too
    std::string bytes = EncodedPortrait(static_cast<int>(state.range(0)), jpeg);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        DecodedPortrait decoded = DecodePortrait(bytes, limits);
        if (!decoded.sprite) state.SkipWithError(decoded.error.c_str());
        benchmark::DoNotOptimize(decoded);
    }
}

void BM_DecodePortraitJpeg(benchmark::State& state) {
    DecodePortraitOfSide(state, true);
}
void BM_DecodePortraitPng(benchmark::State& state) {
    DecodePortraitOfSide(state, false);
}

BENCHMARK(BM_DecodePortraitJpeg)->Arg(128)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePortraitPng)->Arg(128)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
