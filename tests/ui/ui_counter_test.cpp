/*
 * Checks that a counter writes its prefixed number to the Text on the same object and bumps its
 * own scale when asked to. SetUp() builds that object anew for each test, with "x" as the prefix.
 * The text is checked right after SetCounter(), while the bump needs frames to be seen.
 */
#include "ui/ui_counter.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

class UICounterTest : public EngineTest {
protected:
    void SetUp() override {
        engine::GameObject* object = GetScene().CreateObject("counter");
        text_ = object->AddComponent<engine::Text>();
        counter_ = object->AddComponent<UICounter>();
        counter_->Prefix = "x";
    }

    engine::Text* text_ = nullptr;
    UICounter* counter_ = nullptr;
};

TEST_F(UICounterTest, ShowsThePrefixedNumberAndBumps) {
    counter_->SetCounter(5, true);
    EXPECT_EQ(text_->GetText(), "x5");
    StepFrames(6);
    // Six frames reach the peak of the bump, 1.0 * 1.2, and the next 30 let it settle back at 1.0.
    EXPECT_NEAR(counter_->GetTransform().GetLocalScale().x, 1.2f, 1e-3f);
    StepFrames(30);
    EXPECT_NEAR(counter_->GetTransform().GetLocalScale().x, 1.0f, 1e-6f);
}

TEST_F(UICounterTest, TheSameNumberTwiceNeitherRewritesNorBumps) {
    counter_->SetCounter(5, true);
    // The first bump has to be over, or its leftover scale would be mistaken for a second one.
    StepFrames(30);
    // A foreign text makes a rewrite visible: setting "x5" over "x5" could not be told from doing
    // nothing.
    text_->SetText("changed");
    counter_->SetCounter(5, true);
    EXPECT_EQ(text_->GetText(), "changed");
    StepFrames(6);
    EXPECT_FLOAT_EQ(counter_->GetTransform().GetLocalScale().x, 1.0f);
}

TEST_F(UICounterTest, MinusOneIsNeverShownFirst) {
    // On a fresh counter -1 behaves like a number already shown, so the text stays empty. 0 is a
    // real change and must appear as "x0".
    counter_->SetCounter(-1, false);
    EXPECT_EQ(text_->GetText(), "");
    counter_->SetCounter(0, false);
    EXPECT_EQ(text_->GetText(), "x0");
}

}  // namespace
