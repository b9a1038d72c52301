/*
 * Checks the web runner, which drives the engine from page events: viewport size, frame times,
 * pointer events and visibility. The size is first fitted from CSS units to device pixels and then
 * handed to the runner with each frame, and pointer events wait for the next frame to show in the
 * input. Hiding the page saves at once and stops frames until it is shown again. The tests with a
 * runner share the process-wide main thread queue, which the fixture switches to threadless mode
 * and back.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "analytics/task_pool.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/prefs/prefs.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "platform/web/viewport_fit.h"

namespace {

using platform::web::FitViewport;
using platform::web::ViewportFit;

TEST(ViewportFit, IsTheCssSizeTimesThePixelRatio) {
    struct Case {
        double width, height, ratio;
        int pixelsWide, pixelsHigh;
        float dpi;
    };
    // The dpi is 160 times the ratio, and pixels are rounded to the nearest: 360.5 * 2.75 =
    // 991.375 gives 991 and 640.2 * 2.75 = 1760.55 gives 1761. Sides of 0 and -5 count as one CSS
    // pixel, so a ratio of 2 gives 2 by 2. A ratio of 0 counts as 1. Each side is capped at 4096
    // on its own, so the last case loses its proportions.
    const Case cases[] = {
        {390, 844, 3, 1170, 2532, 480.0f},  // a phone upright
        {844, 390, 3, 2532, 1170, 480.0f},  // the same phone turned
        {360.5, 640.2, 2.75, 991, 1761, 440.0f},
        {450, 800, 1, 450, 800, 160.0f},
        {0, -5, 2, 2, 2, 320.0f},             // a canvas not laid out yet
        {390, 844, 0, 390, 844, 160.0f},      // no ratio reported
        {3000, 9000, 3, 4096, 4096, 480.0f},  // past what phones' WebGL takes
    };
    for (const Case& c : cases) {
        ViewportFit fit = FitViewport(c.width, c.height, c.ratio);
        EXPECT_EQ(fit.width, c.pixelsWide) << c.width << "x" << c.height << "@" << c.ratio;
        EXPECT_EQ(fit.height, c.pixelsHigh) << c.width << "x" << c.height << "@" << c.ratio;
        EXPECT_FLOAT_EQ(fit.dpi, c.dpi);
    }
}

// Records the pause callbacks the page's hiding must run, as the desktop's does.
class PauseProbe : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

class WebRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::Get().SetThreadless(true);
        // Each test gets its own folder, so preferences and events saved by one are not read by
        // the next.
        folder = "/runner-" + std::to_string(++count);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Work still queued runs before threadless mode ends, so that it does not leak into the
        // next test through the shared queue.
        engine::MainThreadQueue::Get().RunDue(std::chrono::seconds(1),
                                              engine::MainThreadQueue::Clock::time_point::max());
        engine::MainThreadQueue::Get().SetThreadless(false);
    }
    static int FlushesAsked() {
        // Reads the page store's counter of flush requests. Without a store it stays at -1, so a
        // test that expects the count to rise by one fails instead of passing unnoticed.
        return EM_ASM_INT({ return Module.hoopdropStore ? Module.hoopdropStore.requests : -1; });
    }

    std::filesystem::path folder;
    static inline int count = 0;
};

// The whole game in a viewport that turns: every camera's clear stays on the new screen.
TEST_F(WebRunnerTest, AViewportChangeRefitsTheScreen) {
    CommandLine line;
    line.seed = 3;
    GameSetup setup = GameSetup::Load(line, "/assets", folder);
    engine::Engine engine(setup.engineSettings);
    setup.Start(engine);
    engine.GetScene().Load();
    platform::web::WebRunner runner(engine, {});

    // Upright, turned, then upright with a lower ratio (780 by 1688), so that both the shape and
    // the scale change while the game runs.
    for (ViewportFit fit :
         {FitViewport(390, 844, 3), FitViewport(844, 390, 3), FitViewport(390, 844, 2)}) {
        for (int frame = 0; frame < 3; ++frame)
            runner.Frame(frame / 60.0, fit);
        EXPECT_EQ(engine.GetScreen().width, fit.width);
        EXPECT_EQ(engine.GetScreen().height, fit.height);
        engine::DrawList list;
        // The draw list is built here from the scene and screen the runner left behind, so that
        // its commands can be examined.
        engine::BuildDrawList(engine.GetScene(), engine.GetScreen(), list);
        EXPECT_EQ(list.screenWidth, fit.width);
        EXPECT_EQ(list.screenHeight, fit.height);
        int clears = 0;
        for (const engine::DrawCommand& command : list.commands) {
            if (command.type != engine::DrawCommandType::Clear) continue;
            ++clears;
            // Half a pixel is allowed on each side for rounding in the camera's rectangle.
            EXPECT_GE(command.clip.x, -0.5f);
            EXPECT_GE(command.clip.y, -0.5f);
            EXPECT_LE(command.clip.x + command.clip.width, fit.width + 0.5f);
            EXPECT_LE(command.clip.y + command.clip.height, fit.height + 0.5f);
        }
        // Without this the loop above would also pass on a list with no clears at all.
        EXPECT_GT(clears, 0);
    }
    engine.Quit();
}

TEST_F(WebRunnerTest, TheFirstFingerIsThePointerAndASecondIsIgnored) {
    engine::Engine engine;
    platform::web::WebRunner runner(engine, {});
    ViewportFit fit = FitViewport(390, 844, 3);
    engine::Input& input = engine.GetInput();
    input.SetMultiTouchEnabled(false);  // as the game asks
    // The screen is fitted before the first event, because turning y over needs the height: 2532 -
    // 2000 = 532.
    runner.Fit(fit);

    runner.OnPointer(3, 11, 100.0f, 2000.0f);  // first finger down
    runner.Frame(0.0, fit);
    EXPECT_TRUE(input.GetPointerDown());
    // From the bottom left in the engine.
    EXPECT_FLOAT_EQ(input.GetPointerPosition().y, 2532.0f - 2000.0f);

    runner.OnPointer(3, 12, 900.0f, 300.0f);  // a second finger
    runner.OnPointer(5, 12, 950.0f, 350.0f);
    runner.OnPointer(4, 12, 950.0f, 350.0f);
    runner.Frame(1 / 60.0, fit);
    // The second finger's whole touch falls between two frames and shows neither as a press nor as
    // a release; the first finger still holds the pointer at x 100.
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_FALSE(input.GetPointerUp());
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_FLOAT_EQ(input.GetPointerPosition().x, 100.0f);

    runner.OnPointer(4, 11, 120.0f, 2000.0f);  // the first finger lifts
    runner.Frame(2 / 60.0, fit);
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.IsPointerHeld());

    // Both events arrive before one frame, and that frame reports the press as well as the
    // release, so a short tap is not lost.
    runner.OnPointer(6, 0, 585.0f, 1266.0f);  // the space key taps too
    runner.OnPointer(7, 0, 585.0f, 1266.0f);
    runner.Frame(3 / 60.0, fit);
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
}

// A hidden page may be killed at any moment: it pauses as the desktop does, commits the
// preferences, writes the queued event appends and asks for the store to be flushed at once.
TEST_F(WebRunnerTest, AHiddenPageSavesAndStopsItsFrames) {
    engine::EngineSettings settings;
    // The engine keeps its preferences in this folder, where prefs.sqlite is opened again below.
    settings.dataDir = folder;
    auto engine = std::make_unique<engine::Engine>(settings);
    PauseProbe& probe = *engine->GetScene().CreateObject("probe")->AddComponent<PauseProbe>();
    platform::web::WebRunner runner(*engine, {});
    ViewportFit fit = FitViewport(390, 844, 3);
    runner.Frame(0.0, fit);

    analytics::TaskPool appends(1);
    // No frame runs between this and the hiding, so the file has to be written by the time
    // OnVisibility returns.
    appends.Run([this] { std::ofstream(folder / "events.jsonl") << "{}\n"; });
    engine->GetPrefs().SetInt("BestScore", 42);
    // Read just before the hiding, so that the check below counts the hiding's own request and
    // finds exactly one.
    int flushes = FlushesAsked();

    runner.OnVisibility(true);
    EXPECT_TRUE(runner.IsPaused());
    EXPECT_EQ(probe.calls, std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::exists(folder / "events.jsonl"));
    EXPECT_EQ(FlushesAsked(), flushes + 1);
    {
        // A second Prefs reads the file itself, so 42 is found only if it was committed and not
        // merely held in the engine's memory.
        engine::Prefs stored(folder / "prefs.sqlite");
        EXPECT_EQ(stored.GetInt("BestScore"), 42);
    }

    int drawn = runner.GetFramesDrawn();
    int engineFrames = engine->GetTime().GetFrameCount();
    // A frame that still arrives while the page is hidden neither draws nor advances the engine's
    // frame count.
    runner.Frame(1.0, fit);
    EXPECT_EQ(runner.GetFramesDrawn(), drawn);
    EXPECT_EQ(engine->GetTime().GetFrameCount(), engineFrames);

    runner.OnVisibility(false);
    EXPECT_FALSE(runner.IsPaused());
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
    // The clock jumps from 1 to 100 seconds, and the first frame after the return must not pass
    // those 99 on as its delta.
    runner.Frame(100.0, fit);
    EXPECT_EQ(runner.GetFramesDrawn(), drawn + 1);
    // The time away is not game time.
    EXPECT_LT(engine->GetTime().GetUnscaledDeltaTime(), 0.1f);
}

}  // namespace
