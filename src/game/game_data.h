#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "game/course_settings.h"
#include "game/physics_settings.h"
#include "meta/achievement_catalog.h"
#include "meta/skin_parameter.h"

class BallParameters;

/// The designer data a round is built from, read once at start and kept for the whole run (the
/// scene is rebuilt from it on every reload).
struct GameData {
    PhysicsSettings physics;
    CourseSettings course;
    /// The ball catalogue in its order; records never move once loaded.
    std::vector<std::unique_ptr<BallParameters>> skins;
    /// Ball-skin achievements point at their records of `skins`.
    AchievementCatalog achievements;
    SkinParameter inventory;

    GameData();
    ~GameData();
    GameData(GameData&&) noexcept;
    GameData& operator=(GameData&&) noexcept;

    /// Reads physics.json, course.json, skins.json, achievements.json and inventory.json from
    /// `assetsDir`; throws AssetError on bad data, also for an achievement naming an unknown
    /// ball skin.
    static GameData Load(const std::filesystem::path& assetsDir);
    /// Points every ball-skin achievement at its record of `skins`; `file` names the source of
    /// the achievements in the error.
    void LinkAchievementSkins(const std::string& file);
};
