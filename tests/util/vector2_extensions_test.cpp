/*
 * Draws random floats and integers from a range given as a low and a high value, and checks the
 * results against its ends.
 */
#include "util/vector2_extensions.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace {

TEST(Vector2ExtensionsTest, RandomStaysWithinBothEnds) {
    engine::Random random(6);
    for (int i = 0; i < 1000; ++i) {
        float value = Vector2Extensions::Random({-2.0f, 3.0f}, random);
        EXPECT_GE(value, -2.0f);
        EXPECT_LE(value, 3.0f);
    }
    EXPECT_EQ(Vector2Extensions::Random({4.0f, 4.0f}, random), 4.0f);
}

TEST(Vector2ExtensionsTest, RandomIntRoundsBothEndsHalvesToEven) {
    struct Case {
        float low, high;
        std::set<int> expected;
    };
    // Ends are rounded before drawing and the high one is excluded: -1.5 becomes -2 and 0.4
    // becomes 0, leaving -2 and -1.
    const Case cases[] = {
        {0.5f, 3.5f, {0, 1, 2, 3}},  // 0.5 -> 0, 3.5 -> 4 (excluded)
        {2.5f, 4.5f, {2, 3}},        // 2.5 -> 2, 4.5 -> 4
        {1.4f, 1.6f, {1}},           // an empty range gives its low end
        {-1.5f, 0.4f, {-2, -1}},
    };
    engine::Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        std::set<int> seen;
        // With at most four possible values, 400 draws make a missing one practically impossible,
        // so the sets can be compared for equality.
        for (int i = 0; i < 400; ++i)
            seen.insert(Vector2Extensions::RandomInt({c.low, c.high}, random));
        EXPECT_EQ(seen, c.expected);
    }
}

}  // namespace
