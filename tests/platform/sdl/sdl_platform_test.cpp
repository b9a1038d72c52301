/*
 * Runs whole engines through the platform's Run function with a fixed number of frames and checks
 * what is left behind: frame counts, the time step, the screen size, the screenshot and the
 * picture cache on disk. Small components placed in the scene record what happens during the run,
 * and the tests read them after Run returns, while the engine that owns them is still alive. Files
 * go into temporary folders of each test's own.
 */
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "platform/sdl/rgba_image.h"

namespace platform::sdl {
namespace {

// Records how many updates ran, the last unscaled time step and whether the quit callback arrived.
class FrameCounter : public engine::Component {
public:
    void Update() override {
        ++frames;
        delta = engine::Engine::Get().GetTime().GetUnscaledDeltaTime();
    }
    void OnApplicationQuit() override { quit = true; }
    int frames = 0;
    float delta = 0.0f;
    bool quit = false;
};

// The process id keeps test programs running side by side apart. Anything left under the same name
// is removed first, so each test starts with an empty folder.
std::filesystem::path TempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-sdl-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(SdlPlatform, ScreenshotRunsFixedFramesOffscreenAndWritesTheLastOne) {
    auto folder = TempFolder("shot");
    engine::Engine engine;
    auto* counter = engine.GetScene().CreateObject("counter")->AddComponent<FrameCounter>();
    SdlOptions options;
    options.width = 90;
    options.height = 160;
    options.frames = 3;
    options.screenshot = folder / "frame.png";

    EXPECT_EQ(platform::sdl::Run(engine, options), 0);
    EXPECT_EQ(counter->frames, 3);
    // The step must be exactly one sixtieth of a second, whatever time the frames really took, so
    // that screenshots don't depend on the machine's speed.
    EXPECT_FLOAT_EQ(counter->delta, 1.0f / 60.0f);
    EXPECT_TRUE(counter->quit);
    EXPECT_EQ(engine.GetScreen().width, 90);
    EXPECT_EQ(engine.GetScreen().height, 160);
    std::optional<RgbaImage> image = LoadPng(options.screenshot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 90);
    EXPECT_EQ(image->height, 160);
    std::filesystem::remove_all(folder);
}

/// Shows a keyed picture on its first frame, counting its paints.
class PictureUser : public engine::Component {
public:
    void Update() override {
        // The sprite is made once only; later updates keep it.
        if (sprite) return;
        sprite = engine::Sprite::MakeDeferred(
            "picture", 2, 2,
            [this] {
                // Runs only when the pixels really have to be painted, so the count tells a
                // painted picture from one read back. The 16 bytes are 2 x 2 pixels of 4 channels.
                ++paints;
                return std::vector<uint8_t>(16, 9);
            },
            100.0f, {0.5f, 0.5f}, {}, "test/picture");
        // Asks for the pixels at once, because a deferred sprite doesn't paint when it is made.
        sprite->GetPixels();
    }
    std::shared_ptr<const engine::Sprite> sprite;
    int paints = 0;
};

TEST(SdlPlatform, PicturesPaintedInOneRunAreReadFromTheDataFolderInTheNext) {
    auto folder = TempFolder("art");
    int paints = 0;
    // Both rounds build a new engine on the same data folder, so the folder is all that can carry
    // the picture over. The first round adds 1 to paints and the second must add 0.
    for (int run = 0; run < 2; ++run) {
        engine::EngineSettings settings;
        settings.dataDir = folder;
        engine::Engine engine(settings);
        auto* user = engine.GetScene().CreateObject("user")->AddComponent<PictureUser>();
        SdlOptions options;
        options.offscreen = true;
        options.frames = 1;
        EXPECT_EQ(platform::sdl::Run(engine, options), 0);
        ASSERT_TRUE(user->sprite);
        // Checked in both rounds: the pixels read back must equal the painted ones.
        EXPECT_EQ(user->sprite->GetPixels(), std::vector<uint8_t>(16, 9));
        paints += user->paints;
    }
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "cache" / "art"));
    std::filesystem::remove_all(folder);
}

TEST(SdlPlatform, ScreenshotWithoutAFrameCountTakesThirtyFrames) {
    auto folder = TempFolder("default");
    engine::Engine engine;
    auto* counter = engine.GetScene().CreateObject("counter")->AddComponent<FrameCounter>();
    SdlOptions options;
    options.width = 45;
    options.height = 80;
    options.screenshot = folder / "frame.png";
    EXPECT_EQ(platform::sdl::Run(engine, options), 0);
    // With frames left unset, the screenshot option alone decides how long the run lasts.
    EXPECT_EQ(counter->frames, kScreenshotFrames);
    std::filesystem::remove_all(folder);
}

TEST(SdlPlatform, UnwritableScreenshotFailsTheRun) {
    engine::Engine engine;
    SdlOptions options;
    options.width = 45;
    options.height = 80;
    options.frames = 1;
    options.screenshot = "/nonexistent-folder/frame.png";
    // The file can't be written because its folder doesn't exist. The run must report that through
    // its result, 1, and still leave the engine asked to quit.
    EXPECT_EQ(platform::sdl::Run(engine, options), 1);
    EXPECT_TRUE(engine.IsQuitRequested());
}

}  // namespace
}  // namespace platform::sdl
