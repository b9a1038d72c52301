#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

/// A fresh engine with preferences in memory, stepped by exact 1/60 s frames.
class EngineTest : public testing::Test {
protected:
    EngineTest() : engine_(std::make_unique<engine::Engine>()) {}
    // Shut down before the derived fixture's members, which components may still point at.
    void TearDown() override { engine_.reset(); }

    engine::Engine& GetEngine() { return *engine_; }
    engine::Scene& GetScene() { return engine_->GetScene(); }
    void StepFrames(int frames, double delta = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(delta);
    }

    std::unique_ptr<engine::Engine> engine_;
};
