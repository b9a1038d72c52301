/*
 * Checks coroutine routines run by the engine's scheduler: when waits resume, how routines nest,
 * and what stops them. Starting a routine runs it at once up to its first wait, and later frame
 * steps resume it. Its life can be tied to an owning component, which ends it when hidden or
 * destroyed, or to a cancellation token, which throws at the wait. Delays are checked by stepping
 * a known number of frames at 60 per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "support/engine_fixture.h"

using engine::CancellationTokenSource;
using engine::Component;
using engine::GameObject;
using engine::Routine;

namespace {

class RoutineTest : public EngineTest {
protected:
    Component* MakeOwner(const char* name = "owner") {
        return GetScene().CreateObject(name)->AddComponent<Component>();
    }
    int Frame() { return GetEngine().GetTime().GetFrameCount(); }
    std::vector<int> resumedAt_;
};

TEST_F(RoutineTest, WaitsCountFramesAndSeconds) {
    struct Case {
        const char* name;
        std::function<Routine()> routine;
        int expectedFrame;
    };
    // A coroutine lambda's captures live in the lambda object, not in the coroutine frame, so
    // these lambdas must stay alive until their routines finish. Parameters such as frames are
    // copied into the frame.
    auto framesThenRecord = [this](int frames) -> Routine {
        co_await engine::WaitFrames(frames);
        resumedAt_.push_back(Frame());
    };
    auto secondsThenRecord = [this](double seconds) -> Routine {
        co_await engine::WaitSeconds(seconds);
        resumedAt_.push_back(Frame());
    };
    auto nextFrame = [this]() -> Routine {
        co_await engine::NextFrame();
        resumedAt_.push_back(Frame());
    };
    // Routines start in frame 1, so three frames end in frame 4, and 0.5 s, being 30 frames, ends
    // in frame 31. A wait of zero seconds still yields until the next frame.
    std::vector<Case> cases = {
        {"next frame", nextFrame, 2},
        {"three frames", [&] { return framesThenRecord(3); }, 4},
        {"half a second", [&] { return secondsThenRecord(0.5); }, 31},
        {"zero seconds", [&] { return secondsThenRecord(0.0); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroys the old engine before the next is built, since a direct assignment would have
        // both alive for a moment. Each case then counts frames from a new engine.
        engine_ = nullptr;
        engine_ = std::make_unique<engine::Engine>();
        resumedAt_.clear();
        StepFrames(1);  // started during frame 1, after its updates
        MakeOwner()->StartRoutine(c.routine());
        StepFrames(40);
        ASSERT_EQ(resumedAt_.size(), 1u);
        EXPECT_EQ(resumedAt_[0], c.expectedFrame);
    }
}

TEST_F(RoutineTest, ARoutineRunsAtOnceToItsFirstWaitAndAwaitsNestedRoutines) {
    std::vector<std::string> steps;
    auto inner = [&]() -> Routine {
        steps.push_back("inner start");
        co_await engine::WaitFrames(2);
        steps.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        steps.push_back("outer start");
        co_await inner();
        steps.push_back("outer after inner");
    };
    // No frame is stepped before the check, so both start entries must come from inside
    // StartRoutine.
    MakeOwner()->StartRoutine(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    // When the inner wait ends, the outer routine continues in that same frame without costing
    // another.
    StepFrames(2);
    EXPECT_EQ(steps.back(), "outer after inner");
}

TEST_F(RoutineTest, AnOwnerThatIsHiddenOrDestroyedStopsItsRoutines) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    };
    Component* hidden = MakeOwner("hidden");
    Component* destroyed = MakeOwner("destroyed");
    hidden->StartRoutine(forever());
    destroyed->StartRoutine(forever());
    // One tick each from starting, before any frame has run.
    EXPECT_EQ(ticks, 2);
    hidden->GetGameObject().SetActive(false);
    GetScene().Destroy(&destroyed->GetGameObject());
    StepFrames(3);
    EXPECT_EQ(ticks, 3);  // the destroyed one ran in the frame of its destruction
    EXPECT_EQ(GetEngine().GetRoutines().GetRunningCount(), 0);
}

TEST_F(RoutineTest, ACancelledTokenThrowsAtTheWaitPoint) {
    CancellationTokenSource source;
    std::string outcome = "running";
    auto task = [&]() -> Routine {
        try {
            // Ten seconds is far beyond the three frames stepped here, so only the cancellation
            // can end this wait.
            co_await engine::WaitSeconds(10.0);
            outcome = "finished";
        } catch (const engine::OperationCanceled&) {
            outcome = "cancelled";
        }
    };
    // Started on the scheduler directly with only a token set, so no owner is involved in stopping
    // it.
    engine::RoutineScheduler::Binding binding;
    binding.token = source.GetToken();
    GetEngine().GetRoutines().Start(task(), binding);
    StepFrames(2);
    source.Cancel();
    StepFrames(1);
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_EQ(GetEngine().GetRoutines().GetRunningCount(), 0);
}

TEST_F(RoutineTest, InvokeRunsOnceAfterTheDelayUnlessTheOwnerIsGone) {
    int calls = 0;
    Component* owner = MakeOwner();
    Component* doomed = MakeOwner("doomed");
    owner->Invoke([&] { ++calls; }, 0.25f);
    // Adding 100 instead of 1 makes a stray call from the destroyed owner stand out in the total.
    doomed->Invoke([&] { calls += 100; }, 0.25f);
    GetScene().Destroy(&doomed->GetGameObject());
    // 0.25 s is 15 frames, so after 14 the call is still due. The 30 further frames would also
    // reveal a second call.
    StepFrames(14);
    EXPECT_EQ(calls, 0);
    StepFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    // At scale zero game time stands still, so a wait in game seconds cannot end however many
    // frames pass.
    GetEngine().GetTime().SetTimeScale(0.0f);
    bool real = false;
    bool game = false;
    auto waitReal = [&]() -> Routine {
        co_await engine::WaitRealSeconds(0.1);
        real = true;
    };
    auto waitGame = [&]() -> Routine {
        co_await engine::WaitSeconds(0.1);
        game = true;
    };
    MakeOwner()->StartRoutine(waitReal());
    MakeOwner()->StartRoutine(waitGame());
    // Ten frames are about 0.167 s, enough for the 0.1 s real wait.
    StepFrames(10);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

}  // namespace
