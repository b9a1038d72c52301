#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/build_info.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/gui/immediate_gui.h"
#include "engine/render/image_decoder.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class PhysicsWorld;
class Prefs;

struct EngineSettings {
    /// Where the preference store and other files live; empty keeps preferences in memory.
    std::filesystem::path dataDir;
    uint64_t seed = 0x5eed;
    bool developmentBuild = kDevelopmentBuild;
};

/// The engine's services and its frame. One engine exists at a time; Get() reaches it.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Scene& GetScene() { return *scene_; }
    Time& GetTime() { return time_; }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& GetRoutines() { return routines_; }
    TweenManager& GetTweens() { return tweens_; }
    Prefs& GetPrefs() { return *prefs_; }
    PhysicsWorld& GetPhysics() { return *physics_; }
    Audio& GetAudio() { return audio_; }
    ImmediateGui& GetGui() { return gui_; }
    /// Decodes image files (downloaded pictures); without one installed every decode fails.
    DecodedImage DecodeImage(std::string_view bytes) const;
    void SetImageDecoder(ImageDecoder decoder) { imageDecoder_ = std::move(decoder); }
    const std::filesystem::path& GetDataDir() const { return settings_.dataDir; }
    bool IsDevelopmentBuild() const { return settings_.developmentBuild; }

    /// Runs once at the end of every frame, before the preference commit and the destroys.
    int AddEndOfFrameAction(std::function<void()> action);
    void RemoveEndOfFrameAction(int id);

    /// One frame after realDeltaSeconds of real time: input, starts, fixed steps, updates,
    /// routines, tweens, late updates, end-of-frame work.
    void Step(double realDeltaSeconds);

    /// Shown at the top of the screen for kUnsavedNoticeSeconds, once, when the preference store
    /// cannot write the player's changes.
    static constexpr const char* kUnsavedNotice = "Progress cannot be saved";
    static constexpr double kUnsavedNoticeSeconds = 6.0;

    /// The application going to or from the background: callbacks, then preferences saved.
    void SetPaused(bool paused);
    /// Quit callbacks, preferences saved; the platform ends its loop when it sees the request.
    void Quit();
    bool IsQuitRequested() const { return quitRequested_; }

private:
    struct EndOfFrameAction {
        int id;
        std::function<void()> action;
    };

    void RunFixedSteps(float deltaTime);
    void RunEndOfFrame();
    void NoticeUnsavedProgress();

    static Engine* current_;

    EngineSettings settings_;
    Time time_;
    Input input_;
    Screen screen_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<PhysicsWorld> physics_;
    Audio audio_;
    ImmediateGui gui_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    std::unique_ptr<Scene> scene_;
    ImageDecoder imageDecoder_;
    std::vector<EndOfFrameAction> endOfFrameActions_;
    int nextActionId_ = 1;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool unsavedNoticeGiven_ = false;
    double unsavedNoticeUntil_ = 0.0;
};

}  // namespace engine
