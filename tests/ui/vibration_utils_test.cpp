/*
 * Checks when vibrations are let through and how many pulses each strength queues. The calls put
 * pulses in the engine's audio queue, and Taken() reads and empties it, so each check sees just
 * what came since the last one. The time of the last vibration is static and outlives a test,
 * which is why SetUp() resets it.
 */
#include "ui/vibration_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"

namespace {

class VibrationUtilsTest : public EngineTest {
protected:
    void SetUp() override { VibrationUtils::lastVibration = 0.0f; }

    std::vector<int> Taken() {
        // The list is copied before Drain() empties the queue; a reference to it would be empty by
        // the time it is returned.
        std::vector<int> taken = GetEngine().GetAudio().GetPendingVibrations();
        GetEngine().GetAudio().Drain();
        return taken;
    }
};

TEST_F(VibrationUtilsTest, CustomMaxVibratesOnlyWhenMoreThanMaxHasPassed) {
    std::vector<bool> vibrated;
    // The calls fall at 0, 0.3, 0.6 and 0.9 seconds. With a gap of 0.5 only the third passes,
    // since 0.6 - 0 > 0.5. It moves lastVibration to 0.6, so the fourth is just 0.3 later and is
    // dropped.
    for (int call = 0; call < 4; ++call) {
        if (call > 0) GetEngine().Step(0.3);
        VibrationUtils::VibrateWithCustomMax(0.5f);
        vibrated.push_back(!Taken().empty());
    }
    EXPECT_EQ(vibrated, (std::vector<bool>{false, false, true, false}));
    EXPECT_NEAR(VibrationUtils::lastVibration, 0.6f, 1e-4f);
}

TEST_F(VibrationUtilsTest, StrongVibrateIsOneStandardVibration) {
    VibrationUtils::StrongVibrate();
    EXPECT_EQ(Taken(), (std::vector<int>{VibrationUtils::kStandardVibrationMs}));
}

TEST_F(VibrationUtilsTest, StrengthsAreShortTicksPatternsInPulses) {
    using Type = VibrationUtils::VibrationType;
    struct Case {
        Type type;
        size_t pulses;
    };
    for (Case c : {Case{Type::ExtraSmall, 1}, Case{Type::Light, 1}, Case{Type::Medium, 1},
                   Case{Type::Strong, 1}, Case{Type::Double, 2}, Case{Type::DoubleLight, 2},
                   Case{Type::Triple, 3}}) {
        VibrationUtils::Vibrate(c.type);
        // Emptying the queue here keeps one strength's pulses out of the next one's count.
        std::vector<int> pulses = Taken();
        EXPECT_EQ(pulses.size(), c.pulses) << static_cast<int>(c.type);
        for (int ms : pulses)
            EXPECT_LT(ms, VibrationUtils::kStandardVibrationMs);
    }
}

}  // namespace
