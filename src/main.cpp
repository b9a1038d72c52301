#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/input_script.h"
#include "engine/core/engine.h"
#include "engine/files/assets_folder.h"
#include "engine/files/data_folder.h"
#include "engine/files/data_folder_lock.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/sdl_platform.h"
#include "services/brimble.h"
#include "util/asset_error.h"

namespace {

// Reading creates nothing: no folder, no store, no lock.
int PrintPrefs(const std::filesystem::path& dataDir) {
    engine::Prefs prefs(dataDir / "prefs.sqlite", engine::Prefs::Access::ReadOnly);
    if (prefs.GetAccess() == engine::Prefs::Access::Unavailable) {
        std::cerr << "hoopdrop: cannot read the preferences in data folder " << dataDir.string()
                  << ": " << prefs.GetProblem() << '\n';
        return 1;
    }
    for (const engine::Prefs::Entry& entry : prefs.List()) {
        std::cout << entry.key << '\t' << entry.type << '\t' << entry.value << '\n';
    }
    return 0;
}

/// The cohort asked for, when it is one of the catalog's; else a message listing those.
std::optional<std::string> UnknownCohort(const FeatureCatalog& features,
                                         const std::optional<std::string>& cohort) {
    if (!cohort || cohort->empty()) return std::nullopt;
    std::string known;
    for (const FeatureCatalog::Feature& feature : features.GetFeatures()) {
        if (feature.ABGroup == *cohort) return std::nullopt;
        known += (known.empty() ? "" : ", ") + feature.ABGroup;
    }
    return "--cohort: unknown cohort \"" + *cohort + "\" (known: " + known + ")";
}

/// The run's exit status once its last changes were saved: a run whose progress did not reach
/// the store does not end as a success.
int Finish(engine::Engine& engine, const std::filesystem::path& dataDir, int status) {
    engine.Quit();  // the bot's run has not quit yet: its quit-time saves are due
    Brimble::Shutdown();
    engine::Prefs& prefs = engine.GetPrefs();
    prefs.Save();
    if (!prefs.HasUnsavedChanges()) return status;
    std::cerr << "hoopdrop: the progress of this run was not saved to data folder "
              << dataDir.string() << " (" << prefs.GetProblem() << ")\n";
    return status != 0 ? status : 1;
}

int Play(const CommandLine& line, const std::filesystem::path& dataDir,
         const std::filesystem::path& program) {
    GameSetup setup;
    std::optional<InputScript> script;
    try {
        setup =
            GameSetup::Load(line, engine::ResolveAssetsFolder(line.assetsDir, program), dataDir);
        if (line.script) script = InputScript::Load(*line.script);
    } catch (const std::exception& e) {
        std::cerr << "hoopdrop: " << e.what() << '\n';
        return 1;
    }
    if (std::optional<std::string> error = UnknownCohort(setup.features, line.cohort)) {
        std::cerr << "hoopdrop: " << *error << "\n(see hoopdrop --help)\n";
        return 2;
    }

    // The headless loop stops at SIGINT and SIGTERM and quits normally. Caught from here on, a
    // stop that comes while the game is still starting does the same instead of killing it.
    const bool headlessLoop =
        line.headless && !(script && script->HasShots()) && line.autoplayRounds <= 0;
    if (headlessLoop) platform::headless::CatchStopSignals();

    std::optional<engine::DataFolderLock> lock;
    try {
        lock.emplace(dataDir);
    } catch (const std::exception& e) {
        std::cerr << "hoopdrop: " << e.what() << '\n';
        return 1;
    }
    engine::Engine engine(setup.engineSettings);
    if (engine.GetPrefs().GetAccess() == engine::Prefs::Access::Unavailable) {
        std::cerr << "hoopdrop: cannot use data folder " << dataDir.string()
                  << ": its preference store cannot be read (" << engine.GetPrefs().GetProblem()
                  << ")\n";
        return 1;
    }
    engine.SetImageDecoder(platform::sdl::DecodeImageFile);
    setup.Start(engine);
    engine.GetScene().Load();

    if (line.autoplayRounds > 0) {
        return Finish(engine, dataDir, RunAutoplay(engine, line.autoplayRounds, std::cout));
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
    if (headlessLoop) {
        platform::headless::Options options;
        options.frames = frames;
        options.realtime = line.realtime;
        options.beforeFrame = beforeFrame;
        return Finish(engine, dataDir, platform::headless::Run(engine, options));
    }
    window.frames = frames;
    window.offscreen = line.headless;
    if (line.screenshot) window.screenshot = *line.screenshot;
    window.beforeFrame = beforeFrame;
    if (script) {
        window.shotAfterFrame = [&script](int frame) { return script->ShotAfter(frame); };
    }
    return Finish(engine, dataDir, platform::sdl::Run(engine, window));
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
        bool reading = line->command == CommandLine::Command::Prefs;
        dataDir = reading ? engine::FindDataFolder(line->dataDir)
                          : engine::ResolveDataFolder(line->dataDir);
    } catch (const std::exception& e) {
        std::cerr << "hoopdrop: " << e.what() << '\n';
        return 1;
    }
    if (line->command == CommandLine::Command::Prefs) return PrintPrefs(dataDir);
    return Play(*line, dataDir, engine::ProgramPath(argv[0]));
}
