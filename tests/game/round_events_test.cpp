/*
 * Plays a headless round and checks what its events set off: achievement counters, sound,
 * vibration and pass listeners. Achievements are turned on before loading where counters should
 * move, and left alone where they should not. Counters are mostly compared with a value read
 * beforehand, so the tests do not depend on where they start.
 */
#include "game/round_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/achievement_keys.h"
#include "game/round_fixture.h"
#include "meta/achievement_manager.h"

namespace {

class RoundEventsTest : public RoundTest {
protected:
    // The feature flag must be set before Load, while the manager's own flag can only be set after
    // it, once the instance exists.
    void LoadWithAchievements() {
        features.EnableAchievements = true;
        Load();
        ASSERT_TRUE(AchievementManager::instance);
        Counters().EnableAchievements = true;
    }
    AchievementManager& Counters() { return *AchievementManager::instance.Get(); }
    int Counter(AchievementKeys key) { return Counters().GetData(key); }
};

TEST_F(RoundEventsTest, TheCutIsFeltHeardAndCounted) {
    LoadWithAchievements();
    int cuts = Counter(AchievementKeys::CutRope);
    // Clears what loading queued, so that the sounds found below come from after this point.
    engine_->GetAudio().Drain();
    CutFirstRope();
    EXPECT_EQ(Counter(AchievementKeys::CutRope), cuts + 1);
    bool poc = false;
    for (const auto& sound : engine_->GetAudio().GetPendingSounds())
        poc |= sound.clip == "poc";
    EXPECT_TRUE(poc);
    EXPECT_FALSE(engine_->GetAudio().GetPendingVibrations().empty());
}

TEST_F(RoundEventsTest, APassMovesTheCountersAndReachesTheListenersOfHigherLayers) {
    LoadWithAchievements();
    CutFirstRope();
    std::vector<HoopPass> heard;
    // Only the address of owner matters: it identifies the listener when it is removed.
    int owner = 0;
    RoundEvents::ListenPass(&owner, [&heard](const HoopPass& pass) { heard.push_back(pass); });

    int perfects = Counter(AchievementKeys::Perfect);
    int bounces = Counter(AchievementKeys::Bounce);
    int cumulated = Counter(AchievementKeys::CumulatedScore);
    // One point doubled by the bounce is 2, and the perfect raises the chain from 1 to 2, giving 4
    // points.
    Game().AddScore(1, true, true);    // doubled, times a chain of 2
    Game().AddScore(1, false, false);  // the chain ends
    RoundEvents::StopListening(&owner);
    Game().AddScore(1, false, false);  // no longer heard

    // The third pass came after StopListening, so it is missing here but still counts in the
    // score: 4 + 1 + 1 = 6 below.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].isPerfect);
    EXPECT_TRUE(heard[0].withBounce);
    EXPECT_EQ(heard[0].points, 4);
    EXPECT_EQ(heard[0].chain, 2);
    EXPECT_EQ(heard[0].score, 4);
    EXPECT_EQ(heard[0].skin, TheBall().CurrentParameters());
    EXPECT_EQ(heard[1].points, 1);
    EXPECT_EQ(heard[1].chain, 1);
    EXPECT_EQ(heard[1].score, 5);

    EXPECT_EQ(Counter(AchievementKeys::Perfect), perfects + 1);
    EXPECT_EQ(Counter(AchievementKeys::Bounce), bounces + 1);
    EXPECT_EQ(Counter(AchievementKeys::PerfectBounce), 1);
    EXPECT_EQ(Counter(AchievementKeys::CurrentGameScore), 6);
    EXPECT_EQ(Counter(AchievementKeys::CumulatedScore), cumulated + 6);
}

// The manager still exists and can be read with the feature off; its counters just stay put while
// the round is scored as usual.
TEST_F(RoundEventsTest, WithAchievementsOffNothingIsCounted) {
    Load();
    int cuts = Counter(AchievementKeys::CutRope);
    CutFirstRope();
    Game().AddScore(1, true, false);
    EXPECT_EQ(Counter(AchievementKeys::CutRope), cuts);
    EXPECT_EQ(Counter(AchievementKeys::CurrentGameScore), 0);
}

}  // namespace
