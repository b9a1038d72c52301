/*
 * Gives the screen tests a complete game without a window: a fresh engine per test, with the
 * application object, round and UI built on demand. The designer data is read once per suite and
 * shared, while features, preferences and engine belong to the single test. The order is SetUp,
 * then settings, then Load, then stepping; UI(), Refs() and Game() need the objects that Load
 * creates.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/round_scene.h"
#include "screens/skin_unlock_popup.h"
#include "screens/ui_manager.h"
#include "screens/ui_scene.h"
#include "services/brimble.h"

/// The round with its UI tree, headless, built from the shipped designer data and stepped by
/// exact 1/60 s frames. Set `features`, the screen and preferences before Load().
class ScreensTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = std::make_unique<GameData>(GameData::Load(HOOPDROP_ASSETS_DIR));
    }
    static void TearDownTestSuite() { data_.reset(); }

    void SetUp() override {
        // These statics outlive the engine, so a restart or queued pop-up from an earlier test
        // would leak into this one.
        GameManager::restart = false;
        SkinUnlockPopup::pendingUnlockedSkins.clear();
        // Destroys the old engine before the new one is constructed; assignment alone would have
        // both alive for a moment.
        engine_.reset();
        engine::EngineSettings settings;
        // A fixed seed makes the engine's random choices repeat from run to run.
        settings.seed = 11;
        engine_ = std::make_unique<engine::Engine>(settings);
        BrimbleSettings brimble;
        brimble.initDelaySeconds = 0.0f;
        Brimble::Configure(brimble);
    }
    void TearDown() override {
        engine_.reset();
        GameManager::restart = false;
        SkinUnlockPopup::pendingUnlockedSkins.clear();
    }

    /// Builds the scene (application object, round, UI) and runs its first frame.
    void Load(const GameData* data = nullptr) {
        const GameData* used = data ? data : data_.get();
        engine::Scene& scene = engine_->GetScene();
        // The builder captures pointers, not copies, so data passed in must stay alive for as long
        // as the scene may be built from it. The features are attached before the round and UI are
        // built.
        scene.SetBuilder([this, used](engine::Scene& s) {
            App* app = s.CreateObject("App")->AddComponent<App>();
            app->Features = &features;
            BuildRound(s, *used);
            BuildUI(s);
        });
        scene.Load();
        StepFrames(1);
    }

    void StepFrames(int frames, double delta = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(delta);
    }

    engine::Scene& Scene() { return engine_->GetScene(); }
    engine::Prefs& Prefs() { return engine_->GetPrefs(); }
    // Looked up on each call, so it follows a manager replaced by a restart; a stored reference
    // would not.
    UIManager& UI() { return *UIManager::instance.Get(); }
    UIManager::EditorReferences& Refs() { return UI().references; }
    GameManager& Game() { return *GameManager::instance.Get(); }

    /// Active objects with exactly this name.
    std::vector<engine::GameObject*> Named(const std::string& name) {
        std::vector<engine::GameObject*> found;
        // The search goes through RectTransform, so objects without one are not found.
        for (auto* transform : Scene().FindObjectsOfType<engine::RectTransform>()) {
            engine::GameObject& object = transform->GetGameObject();
            if (object.GetName() == name && !object.IsPendingDestroy()) found.push_back(&object);
        }
        return found;
    }

    static inline std::unique_ptr<GameData> data_;
    // The application object holds its address. Declared before engine_, it is destroyed after it.
    FeatureSettings features;
    std::unique_ptr<engine::Engine> engine_;
};
