#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "game/course_settings.h"
#include "game/physics_settings.h"

class BallParameters;

/// The designer data a round is built from, read once at start and kept for the whole run (the
/// scene is rebuilt from it on every reload).
struct GameData {
    PhysicsSettings physics;
    CourseSettings course;
    /// The ball catalogue in its order; records never move once loaded.
    std::vector<std::unique_ptr<BallParameters>> skins;

    GameData();
    ~GameData();
    GameData(GameData&&) noexcept;
    GameData& operator=(GameData&&) noexcept;

    /// Reads every file the round needs from `assetsDir`; throws AssetError on bad data.
    static GameData Load(const std::filesystem::path& assetsDir);
};
