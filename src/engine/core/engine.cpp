/*
 * Owns the game's services and drives them one frame at a time. Step advances the clocks,
 * publishes the input, runs the scene, physics, routines and tweens in a fixed order, and ends by
 * committing the preferences. SetPaused and Quit run the scene's callbacks and then save the same
 * store. The constructor sets current_, which Get returns, and the destructor clears it last.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
    assert(!current_ && "one engine at a time");
    // Set before the services are built, so code they run during construction can already call
    // Get.
    current_ = this;
    std::filesystem::path prefsPath = settings_.dataDir.empty()
                                          ? std::filesystem::path(":memory:")
                                          : settings_.dataDir / "prefs.sqlite";
    prefs_ = std::make_unique<Prefs>(prefsPath);
    physics_ = std::make_unique<PhysicsWorld>();
    scene_ = std::make_unique<Scene>();
}

// The scene is cleared while current_ and the store still exist, so code run by Clear can use
// both, and what it writes is part of the final Save.
Engine::~Engine() {
    tweens_.KillAll();
    scene_->Clear();
    routines_.StopAll();
    scene_.reset();
    physics_.reset();
    prefs_->Save();
    current_ = nullptr;
}

Engine& Engine::Get() {
    assert(current_ && "no engine");
    return *current_;
}

bool Engine::Exists() {
    return current_ != nullptr;
}

DecodedImage Engine::DecodeImage(std::string_view bytes) const {
    if (!imageDecoder_) return {0, 0, {}, "no image decoder is installed"};
    return imageDecoder_(bytes);
}

// Ids count up from 1 and are not reused, so a holder can keep 0 for "no action".
int Engine::AddEndOfFrameAction(std::function<void()> action) {
    endOfFrameActions_.push_back({nextActionId_, std::move(action)});
    return nextActionId_++;
}

void Engine::RemoveEndOfFrameAction(int id) {
    std::erase_if(endOfFrameActions_, [id](const EndOfFrameAction& a) { return a.id == id; });
}

void Engine::Step(double realDeltaSeconds) {
    float realDelta = static_cast<float>(std::max(0.0, realDeltaSeconds));
    time_.frameCount_++;
    time_.unscaledDeltaTime_ = realDelta;
    time_.unscaledTime_ += realDelta;
    // A long stall does not turn into a burst of game time.
    time_.deltaTime_ = std::min(realDelta, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;

    input_.BeginFrame();
    gui_.BeginFrame();
    scene_->SetGameTime(time_.GetTime());
    routines_.SetClock(time_.frameCount_, time_.time_, time_.unscaledTime_);

    scene_->RunStarts();
    RunFixedSteps(time_.deltaTime_);
    // Runs again so that components added during the fixed steps are started before the updates.
    scene_->RunStarts();
    scene_->RunUpdates();
    routines_.Tick();
    tweens_.Update(time_.deltaTime_, time_.unscaledDeltaTime_);
    scene_->RunLateUpdates();
    RunEndOfFrame();
}

void Engine::RunFixedSteps(float deltaTime) {
    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01 for the next. The time is already scaled, so a time scale of 0 adds nothing and physics
    // stands still.
    fixedAccumulator_ += deltaTime;
    // The small slack keeps 1/60 s frames from drifting a step late through rounding.
    const double step = time_.fixedDeltaTime_;
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime_ += step;
        time_.inFixedStep_ = true;
        scene_->RunFixedUpdates();
        physics_->Step(static_cast<float>(step));
        time_.inFixedStep_ = false;
    }
}

void Engine::RunEndOfFrame() {
    for (size_t i = 0; i < endOfFrameActions_.size(); ++i) {
        // Copied because the action may add or remove actions, which can move or destroy the
        // stored one while it runs.
        std::function<void()> action = endOfFrameActions_[i].action;
        action();
    }
    // Follows the actions so that what they save goes into this frame's commit; the notice then
    // looks at what is still unsaved.
    prefs_->Commit();
    NoticeUnsavedProgress();
    scene_->RunEndOfFrame();
}

void Engine::NoticeUnsavedProgress() {
    if (!unsavedNoticeGiven_ && prefs_->IsUnwritable() && prefs_->HasUnsavedChanges()) {
        unsavedNoticeGiven_ = true;
        unsavedNoticeUntil_ = time_.unscaledTime_ + kUnsavedNoticeSeconds;
        std::string folder = settings_.dataDir.empty() ? "" : " to " + settings_.dataDir.string();
        bool retried = prefs_->GetAccess() == Prefs::Access::ReadWrite;
        log::Error("progress cannot be saved" + folder + " (" + prefs_->GetProblem() + "); " +
                   (retried ? "it is kept while the game runs and saving is retried"
                            : "changes of this run are kept in memory only"));
    }
    // Uses unscaled time, so the notice also runs out while game time is stopped.
    if (time_.unscaledTime_ < unsavedNoticeUntil_) {
        // Below the corner buttons, above the title.
        gui_.AddLabel({0, (12 * screen_.height) / 100, screen_.width, (4 * screen_.height) / 100,
                       kUnsavedNotice, (3 * screen_.height) / 100, Color(1.0f, 0.78f, 0.25f, 1.0f),
                       ImmediateGui::Anchor::UpperCenter});
    }
}

void Engine::SetPaused(bool paused) {
    scene_->RunApplicationPause(paused);
    prefs_->Save();
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the callbacks, so a callback that calls Quit again returns at once.
    quitRequested_ = true;
    scene_->RunApplicationQuit();
    prefs_->Save();
}

}  // namespace engine
