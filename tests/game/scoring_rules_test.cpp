/*
 * Checks the pure rules for scoring a pass and pricing the next skin, with tables of inputs and
 * expected results. ScorePass takes the current chain and returns the points together with the new
 * chain, which the caller must feed into the next call. The tables include the limits of 32-bit
 * integers, where results must saturate instead of wrapping round.
 */
#include "game/scoring_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using scoring_rules::kNoChain;
using scoring_rules::Pass;
using scoring_rules::ScorePass;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(ScoringRulesTest, APassScoresItsPointsAndMovesTheChain) {
    struct Case {
        const char* name;
        int32_t base;
        int32_t chain;
        bool perfect;
        bool bounce;
        Pass expected;
    };
    // A bounce doubles the base, and a perfect raises the chain by one and then multiplies by it:
    // base 5 with both from no chain gives 5 * 2 * 2 = 20. In the first saturating case, kMax / 2
    // + 1 doubled is one more than kMax.
    const Case cases[] = {
        {"plain pass", 1, kNoChain, false, false, {1, kNoChain}},
        {"plain pass ends a chain", 1, 5, false, false, {1, kNoChain}},
        {"bounce doubles a plain pass", 1, 3, false, true, {2, kNoChain}},
        {"first perfect scores twice", 1, kNoChain, true, false, {2, 2}},
        {"third perfect in a row", 1, 3, true, false, {4, 4}},
        {"perfect with bounce: doubled, then times the chain", 1, 2, true, true, {6, 3}},
        {"larger base points", 5, kNoChain, true, true, {20, 2}},
        {"zero points still move the chain", 0, 2, true, true, {0, 3}},
        {"points saturate", kMax / 2 + 1, kNoChain, false, true, {kMax, kNoChain}},
        {"chain and points saturate", 1, kMax, true, false, {kMax, kMax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pass pass = ScorePass(c.base, c.chain, c.perfect, c.bounce);
        EXPECT_EQ(pass.points, c.expected.points);
        EXPECT_EQ(pass.chain, c.expected.chain);
    }
}

TEST(ScoringRulesTest, ARunOfPerfectsBuildsTheChainAndAMissedPerfectStartsItAgain) {
    int32_t chain = kNoChain;
    int32_t total = 0;
    const bool perfects[] = {true, true, true, false, true};
    const int32_t expectedChains[] = {2, 3, 4, kNoChain, 2};
    for (int i = 0; i < 5; ++i) {
        Pass pass = ScorePass(1, chain, perfects[i], false);
        // Carries the chain over, as the rule itself keeps no state between passes.
        chain = pass.chain;
        total += pass.points;
        EXPECT_EQ(chain, expectedChains[i]) << "pass " << i;
    }
    EXPECT_EQ(total, 2 + 3 + 4 + 1 + 2);
}

TEST(ScoringRulesTest, ThePriceOfTheNextSkinFollowsItsCurveUpToTheCap) {
    struct Case {
        int32_t unlocked;
        bool alternate;
        int32_t expected;
    };
    // The plain prices rise by 20, 40, 60 and so on, which would give 900 at 9 and is capped at
    // 800. The alternate ones rise by 20, 25, 30, so the cap is reached only at 15. A negative
    // count costs nothing, and kMax must not overflow on the way to the cap.
    const Case cases[] = {
        {0, false, 0},   {1, false, 20},  {2, false, 60},    {3, false, 120},
        {8, false, 720}, {9, false, 800}, {100, false, 800}, {kMax, false, 800},
        {-3, false, 0},  {0, true, 0},    {1, true, 20},     {2, true, 45},
        {3, true, 75},   {14, true, 735}, {15, true, 800},   {kMax, true, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << (c.alternate ? " alternate" : ""));
        EXPECT_EQ(scoring_rules::Price(c.unlocked, c.alternate), c.expected);
    }
}

}  // namespace
