#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "meta/achievement_prefab.h"

/// The designer's achievement list and the achievement manager's switch, as read from the
/// data asset.
struct AchievementCatalog {
    bool EnableAchievements = false;
    std::vector<AchievementPrefab> achievements;

    /// Reads the asset; throws AssetError naming the file, the entry and what is wrong.
    static AchievementCatalog Load(const std::filesystem::path& file);
    static AchievementCatalog Parse(std::string_view text, const std::string& fileName);
};
