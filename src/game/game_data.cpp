/*
 * Loads the designer files into one GameData and then joins achievements to the ball skins they
 * unlock. The files are read first and linked last, because linking needs both lists filled. An
 * error in any step leaves by exception.
 */
#include "game/game_data.h"

#include <string>

#include "game/ball_parameters.h"
#include "game/ball_parameters_loader.h"
#include "util/asset_error.h"

// Defined here, where BallParameters is a complete type; the header only declares it, and
// destroying the unique_ptr elements needs the full definition.
GameData::GameData() = default;
GameData::~GameData() = default;
GameData::GameData(GameData&&) noexcept = default;
GameData& GameData::operator=(GameData&&) noexcept = default;

GameData GameData::Load(const std::filesystem::path& assetsDir) {
    GameData data;
    data.physics = PhysicsSettings::Load(assetsDir / "physics.json");
    data.course = CourseSettings::Load(assetsDir / "course.json");
    data.skins = LoadBallParameters(assetsDir / "skins.json");
    std::filesystem::path achievements = assetsDir / "achievements.json";
    data.achievements = AchievementCatalog::Load(achievements);
    data.inventory = SkinParameter::Load(assetsDir / "inventory.json");
    // The linked pointers survive the return, because moving the vector moves the owning pointers
    // and not the records.
    data.LinkAchievementSkins(achievements.string());
    return data;
}

void GameData::LinkAchievementSkins(const std::string& file) {
    for (size_t i = 0; i < achievements.achievements.size(); ++i) {
        AchievementPrefab& prefab = achievements.achievements[i];
        if (!prefab.IsBallRope()) continue;
        // Cleared first, so that null after the search means no match, even when linking is
        // repeated.
        prefab.unlockableSkin = nullptr;
        for (const std::unique_ptr<BallParameters>& skin : skins) {
            if (skin->id == prefab.unlockableSkinId) {
                prefab.unlockableSkin = skin.get();
                break;
            }
        }
        if (!prefab.unlockableSkin) {
            throw AssetError(file, "achievements[" + std::to_string(i) + "]",
                             "unlockableSkinId \"" + prefab.unlockableSkinId +
                                 "\" names no skin of the ball catalogue");
        }
    }
}
