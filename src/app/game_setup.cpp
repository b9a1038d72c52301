/*
 * Gathers settings and designer data in Load, then passes them to the services and the scene
 * builder in Start. Bad data therefore stops the program before a scene is built.
 */
#include "app/game_setup.h"

#include <random>

#include "analytics/analytics_settings.h"
#include "app/command_line.h"
#include "app/game_scene.h"
#include "engine/net/http_url.h"
#include "leaderboard/leaderboard_assets.h"
#include "profiles/bot_names.h"

GameSetup GameSetup::Load(const CommandLine& line, const std::filesystem::path& assetsDir,
                          const std::filesystem::path& dataDir) {
    GameSetup setup;
    setup.brimble.analytics = analytics::ResolveAnalyticsSettings(line.analyticsUrl);
    setup.portraitBaseAddress = engine::net::ResolveUrlSetting(line.portraitsUrl, "--portraits-url",
                                                               "HOOPDROP_PORTRAITS_URL")
                                    .value_or("");
    setup.features = FeatureCatalog::Load(assetsDir / "features.json");
    setup.data = GameData::Load(assetsDir);
    LeaderboardAssets::Load(assetsDir);
    BotNames::Load(assetsDir / "bot_names.txt");

    setup.engineSettings.dataDir = dataDir;
    // A given seed of 0 is used as it is, because the optional is tested and not the number.
    setup.engineSettings.seed = line.seed ? *line.seed : std::random_device{}();
    setup.engineSettings.developmentBuild = engine::kDevelopmentBuild || line.development;

    setup.brimble.cohort = line.cohort;
    setup.brimble.dataFolder = dataDir;
    setup.brimble.adsEnabled = line.adsEnabled;
    // One entry per feature in catalog order, with empty and repeated groups kept.
    for (const FeatureCatalog::Feature& feature : setup.features.GetFeatures()) {
        setup.brimble.cohorts.push_back(feature.ABGroup);
    }
    return setup;
}

void GameSetup::Start(engine::Engine& engine) {
    Brimble::Configure(brimble);
    // The builder captures this and the scene points into features, so the GameSetup must stay in
    // place, neither moved nor destroyed, while the scene can still be built or used.
    engine.GetScene().SetBuilder([this](engine::Scene& scene) {
        BuildGameScene(scene, features, data, portraitBaseAddress);
    });
}
