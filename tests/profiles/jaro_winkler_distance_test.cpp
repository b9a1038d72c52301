#include "profiles/jaro_winkler_distance.h"

#include <gtest/gtest.h>

#include <string>

#include "profiles/character_comparer.h"

namespace {

TEST(JaroWinklerDistanceTest, ProximityTable) {
    struct Case {
        const char* a;
        const char* b;
        const CharEqualityComparer* comparer;
        double expected;
    };
    const CharEqualityComparer* ignoreCase = &CharacterComparer::OrdinalIgnoreCase();
    const Case cases[] = {
        {"", "", nullptr, 1.0},
        {"", "abc", nullptr, 0.0},
        {"abc", "", nullptr, 0.0},
        {"abc", "xyz", nullptr, 0.0},
        {"MARTHA", "MARTHA", nullptr, 1.0},
        // 6 common, h = 1: weight 17/18, prefix 3.
        {"MARTHA", "MARHTA", nullptr, 17.0 / 18.0 + 0.3 * (1.0 / 18.0)},
        {"MARHTA", "MARTHA", nullptr, 17.0 / 18.0 + 0.3 * (1.0 / 18.0)},
        // Five of six match; the first units differ, so no prefix bonus.
        {"Player", "player", nullptr, 8.0 / 9.0},
        {"Player", "player", ignoreCase, 1.0},
        // 3 common of 5 and 6, no transposition: a weight of exactly 0.7 earns no bonus.
        {"abcde", "abcfgh", nullptr, 0.7},
        {"abcfgh", "abcde", nullptr, 0.7},
        // Lengths in UTF-16 units: é and 王 are one unit, the emoji two.
        {"José", "Jose", nullptr, 5.0 / 6.0 + 0.3 * (1.0 / 6.0)},
        {"王小明", "王小红", nullptr, 7.0 / 9.0 + 0.2 * (2.0 / 9.0)},
        {"😀a", "😀b", nullptr, 7.0 / 9.0 + 0.2 * (2.0 / 9.0)},
        {"DWAYNE", "DUANE", nullptr, 0.84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_NEAR(JaroWinklerDistance::Proximity(c.a, c.b, c.comparer), c.expected, 1e-12);
    }
}

TEST(JaroWinklerDistanceTest, MarthaRoundsTo0961AndDistanceIsTheComplement) {
    double proximity = JaroWinklerDistance::Proximity("MARTHA", "MARHTA");
    EXPECT_NEAR(proximity, 0.961, 0.0005);
    EXPECT_DOUBLE_EQ(JaroWinklerDistance::Distance("MARTHA", "MARHTA"), 1.0 - proximity);
}

TEST(JaroWinklerDistanceTest, CultureComparersIgnoreCaseOnlyWhenAsked) {
    EXPECT_DOUBLE_EQ(JaroWinklerDistance::Proximity(
                         "Player", "player", &CharacterComparer::InvariantCultureIgnoreCase()),
                     1.0);
    EXPECT_DOUBLE_EQ(
        JaroWinklerDistance::Proximity("Player", "player", &CharacterComparer::InvariantCulture()),
        8.0 / 9.0);
}

}  // namespace
