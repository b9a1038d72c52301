/*
 * Runs the game on the SDL platform for 75 frames, opens the game-over screen on the way, and
 * checks one pixel of the saved screenshot to see that the leaderboard is drawn. The feature
 * switch and the stored rank are set before the scene is loaded; the score and the game over come
 * from the per-frame hook.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/prefs.h"
#include "leaderboard/leaderboard_assets.h"
#include "leaderboard/leaderboard_const.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/sdl_platform.h"
#include "screens/screens_fixture.h"

namespace {

// The leaderboard mid-climb in a 450 x 800 window over the game-over screen. With
// HOOPDROP_SCREENS_DIR set, the picture is kept there to be looked at.
class LeaderboardScreenshotTest : public ScreensTest {};

TEST_F(LeaderboardScreenshotTest, MidClimb) {
    LeaderboardAssets::Load(HOOPDROP_ASSETS_DIR);
    features.EnableLeaderboard = true;
    Prefs().SetInt(LeaderboardConst::playerRankLeaderboardKey, 120);
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-leaderboard-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine_->GetScreen().width = 450;
    engine_->GetScreen().height = 800;
    Load();
    platform::sdl::SdlOptions options;
    options.width = 450;
    options.height = 800;
    options.frames = 75;
    options.screenshot = folder / "leaderboard_climb.png";
    options.beforeFrame = [this](int frame) {
        // Opening the screen this early leaves most of the 75 frames to the climb, so the picture
        // catches it under way.
        if (frame != 1) return;
        Game().score = 40;
        UI().GameOver();
    };
    ASSERT_EQ(platform::sdl::Run(*engine_, options), 0);
    std::optional<platform::sdl::RgbaImage> image = platform::sdl::LoadPng(options.screenshot);
    if (const char* keep = std::getenv("HOOPDROP_SCREENS_DIR")) {
        std::filesystem::copy_file(options.screenshot,
                                   std::filesystem::path(keep) / "leaderboard_climb.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The image is already in memory and the copy, if wanted, is made, so the folder goes before
    // the assertion, which leaves the test when it fails.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(image);
    // Opponent rows are pale, drawn across the middle of the screen.
    engine::Color row = image->At(395, 200);
    // The channels add up to 3 for white, so 2 asks for an average above two thirds.
    EXPECT_GT(row.r + row.g + row.b, 2.0f) << row.r << " " << row.g << " " << row.b;
}

}  // namespace
