/*
 * Starts the game in its constructor and takes it down in its destructor, leaving the caller to
 * drive the engine between the two. Data is loaded first, then the engine is made, then Brimble is
 * configured, and the scene is built last from all of these.
 */
#pragma once

// The game as main builds it (designer data, services with event tracking, the whole scene) in
// a fresh data folder, for benchmarks of what players run.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/feature_catalog.h"
#include "app/game_scene.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/game_data.h"
#include "leaderboard/leaderboard_assets.h"
#include "platform/sdl/rgba_image.h"
#include "profiles/bot_names.h"
#include "services/brimble.h"

namespace bench_support {

// Brimble and the leaderboard and bot name data are set up through static calls, so keep one
// instance alive at a time.
class GameUnderTest {
public:
    /// `analyticsUrl` empty: events stay in their files. Without `dataDir`, a fresh folder
    /// removed at the end.
    explicit GameUnderTest(uint64_t seed = 2024, const std::string& analyticsUrl = "",
                           const std::filesystem::path& dataDir = {}) {
        if (dataDir.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "hoopdrop-bench-XXXXXX").string();
            folder_ = mkdtemp(pattern.data());
            // Only a folder made here is deleted at the end; one passed in by the caller stays,
            // with its files.
            owned_ = true;
        } else {
            folder_ = dataDir;
        }
        const std::filesystem::path assets(HOOPDROP_ASSETS_DIR);
        features_ = FeatureCatalog::Load(assets / "features.json");
        data_ = GameData::Load(HOOPDROP_ASSETS_DIR);
        LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR);
        BotNames::Load(assets / "bot_names.txt");

        engine::EngineSettings settings;
        settings.dataDir = folder_;
        settings.seed = seed;
        settings.developmentBuild = false;
        // Created here and not as a plain member, since its settings need the folder chosen above.
        engine_ = std::make_unique<engine::Engine>(settings);
        engine_->SetImageDecoder(platform::sdl::DecodeImageFile);

        BrimbleSettings brimble;
        brimble.dataFolder = folder_;
        // With an empty address the default of the settings stays in place.
        if (!analyticsUrl.empty()) brimble.analytics.gatewayUrl = analyticsUrl;
        for (const FeatureCatalog::Feature& feature : features_.GetFeatures())
            brimble.cohorts.push_back(feature.ABGroup);
        Brimble::Configure(brimble);
        // The builder captures this and reads features_ and data_, so the object must not move
        // while the engine lives. It has to be set before Load, which uses it.
        engine_->GetScene().SetBuilder(
            [this](engine::Scene& s) { BuildGameScene(s, features_, data_, ""); });
        engine_->GetScene().Load();
    }

    ~GameUnderTest() {
        // The services stop while the engine still exists, and the folder goes last, once both are
        // finished with it.
        Brimble::Shutdown();
        engine_.reset();
        if (owned_) std::filesystem::remove_all(folder_);
    }
    // A copy would share the folder, and the first one destroyed would delete it for the other.
    GameUnderTest(const GameUnderTest&) = delete;
    GameUnderTest& operator=(const GameUnderTest&) = delete;

    engine::Engine& GetEngine() { return *engine_; }
    const std::filesystem::path& GetFolder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool owned_ = false;
    FeatureCatalog features_;
    GameData data_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench_support
