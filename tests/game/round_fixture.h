#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app.h"
#include "data/feature_settings.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "game/ball.h"
#include "game/ball_anchor.h"
#include "game/game_data.h"
#include "game/game_manager.h"
#include "game/round_scene.h"

/// A headless round built from the shipped designer data, stepped by exact 1/60 s frames.
/// Set `features` and preferences before Load().
class RoundTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = std::make_unique<GameData>(GameData::Load(HOOPDROP_ASSETS_DIR));
    }
    static void TearDownTestSuite() { data_.reset(); }

    void SetUp() override {
        GameManager::restart = false;
        NewEngine(7);
    }
    void TearDown() override {
        engine_.reset();
        GameManager::restart = false;
    }

    void NewEngine(uint64_t seed) {
        engine_.reset();
        engine::EngineSettings settings;
        settings.seed = seed;
        engine_ = std::make_unique<engine::Engine>(settings);
    }

    /// Builds the scene (the application object and the round) and runs its first frame.
    void Load() {
        engine::Scene& scene = engine_->GetScene();
        scene.SetBuilder([this](engine::Scene& s) {
            App* app = s.CreateObject("App")->AddComponent<App>();
            app->Features = &features;
            BuildRound(s, *data_);
        });
        scene.Load();
        StepFrames(1);
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(1.0 / 60.0);
    }
    /// A press in one frame and the release in the next, in the middle of the screen.
    void Tap() {
        engine::Vec2 point(540.0f, 800.0f);
        engine_->GetInput().PressPointer(point);
        StepFrames(1);
        engine_->GetInput().ReleasePointer(point);
        StepFrames(1);
    }

    engine::Prefs& Prefs() { return engine_->GetPrefs(); }
    GameManager& Game() { return *GameManager::instance.Get(); }
    Ball& TheBall() { return *Game().CurrentBall(); }

    /// The active course elements with this tag, in placement order.
    std::vector<engine::GameObject*> Elements(const char* tag) {
        std::vector<engine::GameObject*> found;
        for (const auto& element : Game().currentGameElements) {
            engine::GameObject* object = element.Get();
            if (object && object->IsActiveInHierarchy() && object->CompareTag(tag)) {
                found.push_back(object);
            }
        }
        return found;
    }

    /// Waits until the first anchor may be cut with the ball near the middle, then taps.
    void CutFirstRope() {
        for (int i = 0; i < 600; ++i) {
            BallAnchor* anchor = TheBall().anchor.Get();
            if (anchor && anchor->canBeReleased &&
                std::abs(TheBall().GetTransform().GetPosition().x) < 0.15f) {
                break;
            }
            StepFrames(1);
        }
        Tap();
    }

    static inline std::unique_ptr<GameData> data_;
    FeatureSettings features;
    std::unique_ptr<engine::Engine> engine_;
};
