// The game's start as main makes it (its data, services and whole scene, then the offscreen
// window) up to its first presented frame, for the start-up benchmark to time as a process of
// its own. A program apart from the benchmark's, so the start pays for nothing the game does
// not link.
#include <filesystem>
#include <iostream>

#include "game_bench_support.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: startup_game DATA_DIR\n";
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    std::filesystem::create_directories(dataDir);
    bench_support::GameUnderTest game(1, "", dataDir);
    platform::sdl::SdlOptions options;
    options.offscreen = true;
    options.frames = 1;
    return platform::sdl::Run(game.GetEngine(), options);
}
