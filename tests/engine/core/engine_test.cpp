/*
 * Drives the engine one fixed step at a time and checks what each frame leaves behind: preferences
 * on disk, pause and quit callbacks, an on-screen notice and pointer state. The Writer component
 * supplies the per-frame preference write that both storage tests count. Those tests use a
 * temporary folder and read the database back through a second Prefs object, so they compare the
 * file and not the engine's memory. The last test needs no engine and checks the bounds and
 * repeatability of random numbers.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace {

// The process id keeps runs side by side apart, and the name keeps tests within one run apart. The
// returned path does not exist yet; callers hand it to the engine as it is.
std::filesystem::path TempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

class Writer : public engine::Component {
public:
    // The increment comes first, so the stored number equals the updates run so far: after two
    // steps the preference is 2.
    void Update() override { engine::Engine::Get().GetPrefs().SetInt("frame", ++frames); }
    // One letter per call keeps both the order and the count: a pause followed by a resume reads
    // "PR".
    void OnApplicationPause(bool paused) override { pauses += paused ? "P" : "R"; }
    void OnApplicationQuit() override { quit = true; }
    int frames = 0;
    std::string pauses;
    bool quit = false;
};

TEST(EngineFrameTest, PreferencesChangedInAFrameAreOnDiskWhenTheFrameEnds) {
    auto folder = TempFolder("frame-commit");
    engine::EngineSettings settings;
    settings.dataDir = folder;
    engine::Engine engine(settings);
    auto* writer = engine.GetScene().CreateObject("w")->AddComponent<Writer>();
    engine.Step(1.0 / 60.0);
    engine.Step(1.0 / 60.0);
    // The engine is still open and has been neither paused nor quit, so only the commits made by
    // Step can have put the 2 in the file.
    EXPECT_EQ(engine::Prefs(folder / "prefs.sqlite").GetInt("frame"), 2);

    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.Quit();
    EXPECT_EQ(writer->pauses, "PR");
    EXPECT_TRUE(writer->quit);
    EXPECT_TRUE(engine.IsQuitRequested());
    std::filesystem::remove_all(folder);
}

bool ShowsUnsavedNotice(engine::Engine& engine) {
    for (const engine::ImmediateGui::Label& label : engine.GetGui().GetLabels()) {
        if (label.text == engine::Engine::kUnsavedNotice) return true;
    }
    return false;
}

TEST(EngineFrameTest, PlayerIsToldOnceWhenProgressCannotBeSaved) {
    auto folder = TempFolder("unsaved-notice");
    engine::EngineSettings settings;
    settings.dataDir = folder;
    engine::Engine engine(settings);
    int told = 0;
    // The callback holds a reference to a local counter, so the subscription must not outlive this
    // test body.
    int listener = engine::log::Subscribe(
        [&told](engine::LogType type, std::string_view message, std::string_view) {
            if (type == engine::LogType::Error &&
                message.find("progress cannot be saved") != std::string_view::npos) {
                ++told;
            }
        });
    // Another connection keeps the store locked, as a full disk keeps a commit from growing it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &raw), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the engine's
    // commits fail from the very first step.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto* writer = engine.GetScene().CreateObject("w")->AddComponent<Writer>();

    // One failure is retried quietly; only when commits keep failing is the player told.
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(ShowsUnsavedNotice(engine));
    // Sleeping lets real time pass between attempts as well as frames. The bound of 200 rounds
    // ends the test when the error never comes.
    for (int i = 0; i < 200 && told == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.Step(1.0 / 60.0);
    }
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(ShowsUnsavedNotice(engine));
    // The notice stays a few seconds, then goes; the player is not told again.
    int frames = static_cast<int>(engine::Engine::kUnsavedNoticeSeconds * 60.0) - 2;
    for (int i = 0; i < frames; ++i)
        engine.Step(1.0 / 60.0);
    EXPECT_TRUE(ShowsUnsavedNotice(engine));
    for (int i = 0; i < 4; ++i)
        engine.Step(1.0 / 60.0);
    EXPECT_FALSE(ShowsUnsavedNotice(engine));
    EXPECT_EQ(told, 1);

    // Nothing was lost: once the store takes commits again, the pause writes the last frame.
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    engine.SetPaused(true);
    EXPECT_FALSE(engine.GetPrefs().HasUnsavedChanges());
    EXPECT_EQ(engine::Prefs(folder / "prefs.sqlite").GetInt("frame"), writer->frames);
    engine::log::Unsubscribe(listener);
    std::filesystem::remove_all(folder);
}

TEST(EngineFrameTest, APressAndReleaseBetweenFramesBothShowForOneFrame) {
    engine::Engine engine;
    engine::Input& input = engine.GetInput();
    // Both events arrive before any step, so one frame has to report down and up together while
    // held is already false. The position is that of the later event.
    input.PressPointer({10, 20});
    input.ReleasePointer({12, 22});
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.IsPointerHeld());
    EXPECT_EQ(input.GetPointerPosition(), engine::Vec2(12, 22));
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_FALSE(input.GetPointerUp());

    input.PressPointer({1, 1});
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(input.IsPointerHeld());
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_FALSE(input.GetPointerDown());
}

TEST(RandomTest, IntegersExcludeTheUpperBoundFloatsIncludeBoth) {
    engine::Random random(7);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        // Integer arguments pick the overload that leaves out the top: only 3, 4 and 5 may come
        // back.
        int value = random.Range(3, 6);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 6);
        sawLow |= value == 3;
        float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range yields its first argument rather than failing.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);

    engine::Random a(42), b(42);
    // Equal seeds must give equal sequences, draw by draw.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
