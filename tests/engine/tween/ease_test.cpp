/*
 * Checks the easing curves at known points, at both ends, outside the range and, for the in-out
 * family, at the middle. The table pins the shape of single curves; the two loops after it cover
 * rules that a whole group shares.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheStandardEquations) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// The values follow by hand from the usual formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125,
// InExpo at 0.5 is 2^-5 = 0.03125, and InBounce at 0.5 is 1 - 0.765625 = 0.234375, the mirror of
// OutBounce. The back and elastic curves leave the range 0 to 1 by nature.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValues,
    testing::Values(
        EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
        EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
        EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
        EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::OutBounce, 0.25f, 0.47265625f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}),
    [](const testing::TestParamInfo<EaseCase>& param) {
        // InOutQuad and OutBounce appear twice, so t has to be part of the name to keep it unique.
        return case_name::Join("Ease" + case_name::Part(static_cast<int>(param.param.ease)),
                               "At" + case_name::Part(param.param.t));
    });

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Counts through the enum values, so Linear has to stay first and InOutBounce last for each
    // curve to be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f) << e;
        // Times outside 0 to 1 are clamped to the nearer end.
        EXPECT_FLOAT_EQ(Evaluate(ease, 2.0f), 1.0f) << e;
        EXPECT_FLOAT_EQ(Evaluate(ease, -1.0f), 0.0f) << e;
    }
}

TEST(Ease, InOutCurvesPassThroughTheMiddle) {
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                      Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                      Ease::InOutElastic, Ease::InOutBounce}) {
        EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << static_cast<int>(ease);
    }
}

}  // namespace
}  // namespace engine
