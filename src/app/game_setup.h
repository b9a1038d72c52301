#pragma once

#include <filesystem>
#include <string>

#include "app/feature_catalog.h"
#include "engine/core/engine.h"
#include "game/game_data.h"
#include "services/brimble.h"

struct CommandLine;

/// What the game reads and decides before its first frame, the same for the desktop program and
/// the page: settings, designer data (checked), the engine's settings and the services.
struct GameSetup {
    FeatureCatalog features;
    GameData data;
    BrimbleSettings brimble;
    std::string portraitBaseAddress;
    engine::EngineSettings engineSettings;

    /// Reads the settings and every asset under assetsDir; throws std::exception with file,
    /// entry and reason when any is wrong.
    static GameSetup Load(const CommandLine& line, const std::filesystem::path& assetsDir,
                          const std::filesystem::path& dataDir);

    /// Configures the services and gives the scene its builder (the scene is not loaded yet).
    void Start(engine::Engine& engine);
};
