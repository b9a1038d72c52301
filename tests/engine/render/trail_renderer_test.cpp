/*
 * Checks which points a trail records as its object moves, when they expire and what strip is
 * built from them. A point is added during a frame step once the object has moved far enough, and
 * it is dropped when older than the trail's time. The strip runs from the oldest point to the
 * object's current position, with the width changing along it.
 */
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using engine::TrailRenderer;
using engine::Vec3;

namespace {

class TrailRendererTest : public EngineTest {
protected:
    TrailRendererTest() {
        object_ = GetScene().CreateObject("ball");
        trail_ = object_->AddComponent<TrailRenderer>();
        // Points live 0.5 s, or 30 frames, and need 0.1 units between them; the expected counts
        // below follow from these two values.
        trail_->SetTime(0.5f);
        trail_->SetMinVertexDistance(0.1f);
    }
    void MoveAndStep(Vec3 delta, int frames) {
        for (int i = 0; i < frames; ++i) {
            object_->GetTransform().Translate(delta);
            StepFrames(1);
        }
    }
    engine::GameObject* object_;
    TrailRenderer* trail_;
};

TEST_F(TrailRendererTest, RecordsMovesAndForgetsOldPoints) {
    // Each 0.2 step exceeds the minimum distance, and ten frames are too short for any point to
    // expire.
    MoveAndStep({0.2f, 0.0f, 0.0f}, 10);
    EXPECT_EQ(trail_->GetPositionCount(), 10);
    MoveAndStep({0.01f, 0.0f, 0.0f}, 5);  // below the minimum distance each frame
    // Five steps of 0.01 add up to 0.05, under the 0.1 needed, so at most one further point is
    // allowed.
    EXPECT_LE(trail_->GetPositionCount(), 11);
    StepFrames(40);  // standing still for two thirds of a second: only the point at the object
    ASSERT_EQ(trail_->GetPositionCount(), 1);
    EXPECT_EQ(trail_->GetPosition(0), object_->GetTransform().GetPosition());
}

TEST_F(TrailRendererTest, TheStripRunsFromTheTailToTheObjectWithStartValuesAtTheHead) {
    trail_->SetStartWidth(0.4f);
    trail_->SetEndWidth(0.0f);
    MoveAndStep({0.0f, 1.0f, 0.0f}, 3);
    // Moves without stepping a frame, so the strip must add the live position at y 4 to the three
    // recorded points.
    object_->GetTransform().Translate({0.0f, 1.0f, 0.0f});
    auto strip = trail_->GetWorldPoints();
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_FLOAT_EQ(strip.back().position.y, 4.0f);
    EXPECT_FLOAT_EQ(strip.back().width, 0.4f);
    EXPECT_FLOAT_EQ(strip.front().width, 0.0f);
}

TEST_F(TrailRendererTest, ClearAndEmittingControlThePoints) {
    MoveAndStep({0.5f, 0.0f, 0.0f}, 4);
    trail_->Clear();
    EXPECT_EQ(trail_->GetPositionCount(), 0);
    trail_->SetEmitting(false);
    // These moves are long enough to record, so the zero count shows that emitting is off.
    MoveAndStep({0.5f, 0.0f, 0.0f}, 4);
    EXPECT_EQ(trail_->GetPositionCount(), 0);
    EXPECT_TRUE(trail_->GetWorldPoints().empty());
}

}  // namespace
