/*
 * Exercises single tweens on a manager that the test advances by hand, with scaled time first and
 * unscaled time second. The tests cover when a start value is read, how delay, loops and zero
 * length end, what killing and completing do to value and callbacks, and how handles behave once
 * their tween is gone. Several change the manager from inside a callback, since that happens while
 * it walks its tweens. Many steps are quarters and halves of a second, so the expected values can
 * be worked out by hand.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_value.h"
#include "support/case_name.h"

namespace engine {
namespace {

using testing_support::FloatTo;

TEST(TweenManager, DefaultEaseIsOutQuad) {
    TweenManager tweens;
    float value = 0.0f;
    FloatTo(tweens, value, 1.0f, 1.0f);
    // No SetEase, so half time gives 1 - 0.5^2 = 0.75; a linear tween would read 0.5.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST(TweenManager, AZeroLengthTweenEndsOnItsFirstUpdate) {
    TweenManager tweens;
    float value = 0.0f;
    bool completed = false;
    Tween tween =
        FloatTo(tweens, value, 3.0f, 0.0f).SetLoops(-1).OnComplete([&] { completed = true; });
    // With no length, endless loops would never use up any time; the tween ends at once instead,
    // at its target, and even an update of 0 s is enough.
    tweens.Update(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenManager, ReadsTheStartValueWhenTheDelayIsOver) {
    TweenManager tweens;
    float value = 0.0f;
    Tween tween = FloatTo(tweens, value, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 4.0f;  // moved by someone else during the delay
    // The delay ends here exactly, and the start is read as 4. Half a second later the value is 4
    // + 6 * 0.5 = 7; a start read at creation would give 5.
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenManager, CompletesOnceAndThenReadsInactive) {
    TweenManager tweens;
    float value = 0.0f;
    int completed = 0;
    bool activeInCompletion = true;
    Tween tween = FloatTo(tweens, value, 1.0f, 0.5f);
    // The tween already counts as finished when its completion runs, so the handle reads inactive
    // inside the callback.
    tween.OnComplete([&] {
        ++completed;
        activeInCompletion = tween.IsActive();
    });
    tweens.Update(0.3f, 0.3f);
    EXPECT_TRUE(tween.IsActive());
    tweens.Update(0.3f, 0.3f);
    tweens.Update(0.3f, 0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(activeInCompletion);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

enum class Stop { Kill, KillAndComplete, Complete };

struct StopCase {
    Stop stop;
    bool completionRuns;
    float value;
};

class TweenStop : public testing::TestWithParam<StopCase> {};

TEST_P(TweenStop, RunsTheCompletionOnlyWhenCompleting) {
    const StopCase& c = GetParam();
    TweenManager tweens;
    float value = 0.0f;
    bool completed = false;
    Tween tween = FloatTo(tweens, value, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        completed = true;
    });
    tweens.Update(0.25f, 0.25f);
    switch (c.stop) {
        case Stop::Kill:
            tween.Kill();
            break;
        case Stop::KillAndComplete:
            tween.Kill(true);
            break;
        case Stop::Complete:
            tween.Complete();
            break;
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, c.completionRuns);
    EXPECT_FLOAT_EQ(value, c.value);
    // Time goes on past the full length to show that the stopped tween writes nothing more.
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, c.value);
}

// The linear tween to 8 is stopped at 0.25 s: a plain kill leaves it at 2, the other two move it
// to 8.
INSTANTIATE_TEST_SUITE_P(KillOrComplete, TweenStop,
                         testing::Values(StopCase{Stop::Kill, false, 2.0f},
                                         StopCase{Stop::KillAndComplete, true, 8.0f},
                                         StopCase{Stop::Complete, true, 8.0f}),
                         [](const testing::TestParamInfo<StopCase>& param) {
                             switch (param.param.stop) {
                                 case Stop::Kill:
                                     return "Kill";
                                 case Stop::KillAndComplete:
                                     return "KillAndComplete";
                                 case Stop::Complete:
                                     break;
                             }
                             return "Complete";
                         });

TEST(TweenManager, CompletingBeforeTheDelayEndsStartsAndFinishes) {
    TweenManager tweens;
    float value = 3.0f;
    bool completed = false;
    Tween tween =
        FloatTo(tweens, value, 5.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { completed = true; });
    tweens.Update(0.5f, 0.5f);
    // Only 0.5 s of the 2 s delay have passed, so the tween has not read its start yet; completing
    // still goes to the target and runs the callback.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(completed);
}

TEST(TweenManager, CompletingAnEndlessTweenKillsItWhereItIs) {
    TweenManager tweens;
    float value = 0.0f;
    bool completed = false;
    Tween tween = FloatTo(tweens, value, 4.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { completed = true; });
    for (int i = 0; i < 100; ++i)
        tweens.Update(0.25f, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 4.0f);  // 25 s: at the far end, about to go back
    tweens.Update(0.25f, 0.25f);
    // An endless tween has no end to jump to, so the value stays at 3, a quarter of the way back
    // from 4, and no completion runs.
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

struct LoopCase {
    LoopType type;
    float atQuarter;     // 0.25 s into the first loop
    float atSecondLoop;  // 0.25 s into the second
    float atEnd;
};

class TweenLoops : public testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, PlayEachLoopByItsType) {
    const LoopCase& c = GetParam();
    TweenManager tweens;
    float value = 0.0f;
    int completed = 0;
    Tween tween = FloatTo(tweens, value, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, c.type)
                      .OnComplete([&] { ++completed; });
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, c.atQuarter);
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, c.atSecondLoop);
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

// At 1.25 s the second loop is a quarter through: Restart is again at 2.5, Yoyo comes back from 10
// to 7.5, and Incremental adds to the first loop's 10 and reads 12.5. The ends follow alike: 10,
// back at 0, and 10 + 10 = 20.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         testing::Values(LoopCase{LoopType::Restart, 2.5f, 2.5f, 10.0f},
                                         LoopCase{LoopType::Yoyo, 2.5f, 7.5f, 0.0f},
                                         LoopCase{LoopType::Incremental, 2.5f, 12.5f, 20.0f}),
                         [](const testing::TestParamInfo<LoopCase>& param) {
                             switch (param.param.type) {
                                 case LoopType::Restart:
                                     return "Restart";
                                 case LoopType::Yoyo:
                                     return "Yoyo";
                                 default:
                                     return "Incremental";
                             }
                         });

TEST(TweenManager, UnscaledTweensFollowRealTime) {
    TweenManager tweens;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTo(tweens, scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween follow the second argument of Update.
    FloatTo(tweens, unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    tweens.Update(0.0f, 0.5f);  // the game is paused with a time scale of 0
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST(TweenManager, KillTargetStopsOnlyThatTargetsTweens) {
    TweenManager tweens;
    int wall = 0;
    int glow = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> completed;
    Tween ta = FloatTo(tweens, a, 1.0f, 1.0f).SetTarget(&wall).OnComplete([&] {
        completed.push_back("a");
    });
    Tween tb = FloatTo(tweens, b, 1.0f, 1.0f).SetTarget(&wall).OnComplete([&] {
        completed.push_back("b");
    });
    Tween tc = FloatTo(tweens, c, 1.0f, 1.0f).SetTarget(&glow);
    tweens.Update(0.5f, 0.5f);

    EXPECT_EQ(tweens.KillTarget(&wall), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(tweens.KillTarget(&wall), 0);

    EXPECT_EQ(tweens.KillTarget(&glow, true), 1);
    EXPECT_FLOAT_EQ(c, 1.0f);
    // a stays where the plain kill left it: out-quad at half time is 0.75.
    EXPECT_FLOAT_EQ(a, 0.75f);
}

TEST(TweenManager, KillAllWithAndWithoutCompletion) {
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    int completed = 0;
    Tween ta = FloatTo(tweens, a, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Sequence sequence = tweens.NewSequence().Append(FloatTo(tweens, b, 1.0f, 1.0f));
    tweens.Update(0.5f, 0.5f);
    // The count is 2, not 3: the tween inside the sequence is not counted apart from it.
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completed, 0);
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.75f);

    FloatTo(tweens, a, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    // No update has run since the tween was made, yet completing takes a from 0.75 straight to 2.
    EXPECT_EQ(tweens.KillAll(true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(a, 2.0f);
}

TEST(TweenManager, AnExpiredLifeKillsWithoutCompletion) {
    TweenManager tweens;
    auto life = std::make_shared<int>(0);
    float value = 0.0f;
    bool completed = false;
    Tween tween = FloatTo(tweens, value, 1.0f, 1.0f).SetTarget(life.get(), life).OnComplete([&] {
        completed = true;
    });
    tweens.Update(0.5f, 0.5f);
    life.reset();
    // Expiry is noticed before the value is written, so it stays at the 0.75 of the update before
    // instead of moving on.
    tweens.Update(0.25f, 0.25f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST(TweenManager, ATargetWithoutLifeKeepsRunning) {
    TweenManager tweens;
    float value = 0.0f;
    Tween tween = FloatTo(tweens, value, 1.0f, 1.0f).SetTarget(&value);
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(tween.IsActive());
}

TEST(TweenManager, ACallbackMayKillItsOwnTween) {
    TweenManager tweens;
    float value = 0.0f;
    float other = 0.0f;
    int updates = 0;
    bool completed = false;
    Tween tween = FloatTo(tweens, value, 1.0f, 1.0f).SetEase(Ease::Linear);
    tween
        .OnUpdate([&] {
            // The kill comes after the second write, so the value stays at 0.5 and the third
            // update skips this tween. The tween after it in the same pass must not lose its turn:
            // it reaches 0.75.
            if (++updates == 2) tween.Kill();
        })
        .OnComplete([&] { completed = true; });
    Tween next = FloatTo(tweens, other, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    tweens.Update(0.25f, 0.25f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.75f);
    EXPECT_TRUE(next.IsActive());
}

TEST(TweenManager, ACompletionMayChainANewTweenThatStartsNextUpdate) {
    TweenManager tweens;
    float value = 0.0f;
    Tween second;
    FloatTo(tweens, value, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // The swing pattern: kill the finished handle, start the next swing.
        second = FloatTo(tweens, value, -1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // The new tween joins while the manager is still in its pass; it is not advanced in it, so the
    // value stays at 1. The next update takes it half way from 1 to -1, which is 0.
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(TweenManager, ACallbackMayKillEverything) {
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    bool bCompleted = false;
    // The first tween kills the second before that one has been advanced, so b still reads 0.
    FloatTo(tweens, a, 1.0f, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    Tween tb = FloatTo(tweens, b, 1.0f, 1.0f).OnComplete([&] { bCompleted = true; });
    tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FALSE(bCompleted);
    // The manager has to stay usable after being emptied from inside its own update.
    float c = 0.0f;
    FloatTo(tweens, c, 1.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.75f);
}

TEST(TweenManager, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    Tween old = FloatTo(tweens, a, 1.0f, 1.0f);
    old.Kill();
    // old must stay dead even if the new tween takes its place in the manager. Had SetDelay(5)
    // reached the new one, b would still be 0 after 0.5 s, not 0.75.
    Tween fresh = FloatTo(tweens, b, 1.0f, 1.0f);
    old.Kill();
    old.SetDelay(5.0f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_FALSE(Tween{}.IsActive());
}

TEST(TweenManager, IntegerTweensCountInWholeNumbers) {
    TweenManager tweens;
    int held = 0;
    std::vector<int> shown;
    tweens.To([&] { return held; }, [&](int v) { held = v; }, 100, 0.5f).OnUpdate([&] {
        shown.push_back(held);
    });
    // 40 frames are about 0.67 s, past the 0.5 s length, so the last value shown is the exact
    // target.
    for (int i = 0; i < 40; ++i)
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 100);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1], shown[i]);
}

TEST(TweenManager, TweensVectorsAndColours) {
    TweenManager tweens;
    Vec3 position{0, 0, 1};
    Color color{1, 1, 1, 1};
    tweens.To([&] { return position; }, [&](Vec3 v) { position = v; }, Vec3{2, -4, 1}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return color; }, [&](Color c) { color = c; }, color.WithAlpha(0.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(position, (Vec3{1, -2, 1}));
    EXPECT_EQ(color, (Color{1, 1, 1, 0.5f}));
}

TEST(TweenManager, RotatesByTheShortestWay) {
    TweenManager tweens;
    float angle = 170.0f;
    // From 170 to -170 the short way is 20 degrees through 180; the long way would pass 0 at half
    // time.
    tweens.RotateTo([&] { return angle; }, [&](float a) { angle = a; }, -170.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(angle, 180.0f);
    tweens.Update(0.5f, 0.5f);
    // The raw angle may end at 190, the same direction as -170, so it is wrapped before comparing.
    EXPECT_FLOAT_EQ(WrapAngle(angle), -170.0f);
}

}  // namespace
}  // namespace engine
