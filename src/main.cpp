#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/asset_error.h"
#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/input_script.h"
#include "engine/core/engine.h"
#include "engine/files/data_folder.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/sdl_platform.h"
#include "services/brimble.h"

namespace {

int PrintPrefs(const std::filesystem::path& dataDir) {
    engine::Prefs prefs(dataDir / "prefs.sqlite");
    for (const engine::Prefs::Entry& entry : prefs.List()) {
        std::cout << entry.key << '\t' << entry.type << '\t' << entry.value << '\n';
    }
    return 0;
}

int Play(const CommandLine& line, const std::filesystem::path& dataDir) {
    GameSetup setup;
    std::optional<InputScript> script;
    try {
        setup = GameSetup::Load(line, HOOPDROP_ASSETS_DIR, dataDir);
        if (line.script) script = InputScript::Load(*line.script);
    } catch (const std::exception& e) {
        std::cerr << "hoopdrop: " << e.what() << '\n';
        return 1;
    }

    engine::Engine engine(setup.engineSettings);
    engine.SetImageDecoder(platform::sdl::DecodeImageFile);
    setup.Start(engine);
    engine.GetScene().Load();

    if (line.autoplayRounds > 0) {
        int status = RunAutoplay(engine, line.autoplayRounds, std::cout);
        Brimble::Shutdown();
        return status;
    }

    // A script runs to its last step unless told otherwise.
    int frames = line.frames;
    if (script && frames < 0) frames = script->GetLastFrame();
    platform::sdl::SdlOptions window;
    auto beforeFrame = [&](int frame) {
        if (script) script->Apply(engine, frame, engine::Vec2(window.width, window.height));
    };

    // Scripted shots of a headless run still need a renderer: they go through the offscreen
    // window.
    if (line.headless && !(script && script->HasShots())) {
        platform::headless::Options options;
        options.frames = frames;
        options.realtime = line.realtime;
        options.beforeFrame = beforeFrame;
        int status = platform::headless::Run(engine, options);
        Brimble::Shutdown();
        return status;
    }
    window.frames = frames;
    window.offscreen = line.headless;
    if (line.screenshot) window.screenshot = *line.screenshot;
    window.beforeFrame = beforeFrame;
    if (script) {
        window.shotAfterFrame = [&script](int frame) { return script->ShotAfter(frame); };
    }
    int status = platform::sdl::Run(engine, window);
    Brimble::Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(args, error);
    if (!line) {
        std::cerr << "hoopdrop: " << error << "\n(see hoopdrop --help)\n";
        return 2;
    }
    if (line->command == CommandLine::Command::Help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (line->command == CommandLine::Command::Version) {
        std::cout << "hoopdrop " << engine::kAppVersion << '\n';
        return 0;
    }

    std::filesystem::path dataDir;
    try {
        dataDir = engine::ResolveDataFolder(line->dataDir);
    } catch (const std::exception& e) {
        std::cerr << "hoopdrop: " << e.what() << '\n';
        return 1;
    }
    if (line->command == CommandLine::Command::Prefs) return PrintPrefs(dataDir);
    return Play(*line, dataDir);
}
