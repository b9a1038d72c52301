#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "analytics/analytics_test_support.h"
#include "app/autoplay.h"
#include "app/feature_catalog.h"
#include "app/game_scene.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "game/game_data.h"
#include "leaderboard/leaderboard_assets.h"
#include "profiles/bot_names.h"
#include "services/brimble.h"

namespace {

using analytics_test::TestGateway;

// The whole game scene as the program builds it, posting its events to a gateway that takes
// every batch and never answers: the frames must go on as if there were no gateway, since only
// the tracker's threads wait on the network and the disk.
TEST(GameSceneNetworkTest, FramesGoOnWhileTheGatewayHoldsEveryBatch) {
    std::optional<TestGateway> gateway(std::in_place, [](const std::string&) {
        TestGateway::Answer answer;
        answer.hang = true;
        return answer;
    });
    analytics_test::TempFolder folder;
    const std::filesystem::path assets(HOOPDROP_ASSETS_DIR);
    FeatureCatalog features = FeatureCatalog::Load(assets / "features.json");
    GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR);
    BotNames::Load(assets / "bot_names.txt");
    {
        engine::EngineSettings settings;
        settings.dataDir = folder.Path();
        engine::Engine engine(settings);
        BrimbleSettings brimble;
        brimble.dataFolder = folder.Path();
        brimble.analytics.gatewayUrl = gateway->Url();
        Brimble::Configure(brimble);
        engine.GetScene().SetBuilder(
            [&](engine::Scene& s) { BuildGameScene(s, features, data, ""); });
        AutoplayBot bot(engine);

        // The bot plays until the sender's timer has posted a batch, which the gateway holds.
        bool posted = analytics_test::WaitUntil(
            [&] {
                bot.Step();
                return gateway->RequestCount() > 0;
            },
            std::chrono::seconds(60));
        ASSERT_TRUE(posted) << "no batch reached the gateway";
        // Every frame from here runs while the request is held open: a frame that waited on it
        // would never return.
        for (int i = 0; i < 600; ++i)
            bot.Step();
        EXPECT_GE(gateway->RequestCount(), 1u);
        EXPECT_GT(engine.GetTime().GetFrameCount(), 600);

        gateway.reset();  // lets the held request end, so that the tracker can stop
        Brimble::Shutdown();
    }
}

}  // namespace
