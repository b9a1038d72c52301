/*
 * Checks the placement and scoring-bar rules as plain functions, with no engine or scene. Random
 * placements are drawn many times from fixed seeds and held to their ranges and proportions, so a
 * run gives the same result each time. The remaining rules are checked at the values where their
 * answer changes.
 */
#include "game/course_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/random.h"

namespace {

// Starting from -50, seven to thirteen below means y between -63 and -57.
TEST(CourseRulesTest, HoopsGoSevenToThirteenBelowAndOneInThreeAgainstAWall) {
    engine::Random rng(42);
    const int draws = 3000;
    int atWall = 0, left = 0;
    for (int i = 0; i < draws; ++i) {
        engine::Vec3 p = course_rules::NextHoopPosition(-50.0f, rng);
        ASSERT_GE(p.y, -63.0f);
        ASSERT_LE(p.y, -57.0f);
        ASSERT_EQ(p.z, 0.0f);
        // Exact comparison works only while wall hoops get the constant 3.3f itself. Computing
        // that position in another way could break the test through rounding.
        if (std::fabs(p.x) == 3.3f) {
            ++atWall;
        } else {
            ASSERT_LT(std::fabs(p.x), 2.0f) << "x " << p.x;
        }
        if (p.x < 0.0f) ++left;
    }
    // With 3000 draws the standard deviation of either share is about 0.009, so 0.04 allows more
    // than four of them.
    EXPECT_NEAR(static_cast<double>(atWall) / draws, 1.0 / 3.0, 0.04);
    EXPECT_NEAR(static_cast<double>(left) / draws, 0.5, 0.04);
}

TEST(CourseRulesTest, APickUpFloatsOneToThreeAboveItsHoopInsideTheWalls) {
    engine::Random rng(7);
    for (float hoopX : {-3.3f, -1.0f, 0.0f, 2.5f, 3.3f}) {
        for (int i = 0; i < 200; ++i) {
            engine::Vec3 p = course_rules::PickUpPosition(engine::Vec3(hoopX, -20.0f, 0.5f), rng);
            ASSERT_GE(p.x, std::max(-3.5f, hoopX - 1.5f));
            ASSERT_LE(p.x, std::min(3.5f, hoopX + 1.5f));
            ASSERT_GE(p.y, -19.0f);
            ASSERT_LE(p.y, -17.0f);
            ASSERT_EQ(p.z, 0.5f);
        }
    }
}

TEST(CourseRulesTest, TheSameSeedPlacesTheSameCourse) {
    engine::Random a(99), b(99);
    for (int i = 0; i < 20; ++i) {
        engine::Vec3 p = course_rules::NextHoopPosition(-10.0f * i, a);
        engine::Vec3 q = course_rules::NextHoopPosition(-10.0f * i, b);
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
    }
}

TEST(CourseRulesTest, FinalHoopLevelBarHoopScaleAndRecycling) {
    struct FinalCase {
        bool levelMode;
        int32_t hoopCount;
        int32_t hoopCountMax;
        bool expected;
    };
    // The count reaches the maximum exactly at the final hoop, and going past it still counts as
    // final. Without level mode even 100 of 8 is not final.
    const FinalCase finals[] = {
        {false, 100, 8, false},
        {true, 7, 8, false},
        {true, 8, 8, true},
        {true, 9, 8, true},
    };
    for (const FinalCase& c : finals) {
        SCOPED_TRACE(testing::Message()
                     << c.levelMode << " " << c.hoopCount << "/" << c.hoopCountMax);
        EXPECT_EQ(course_rules::IsFinalHoop(c.levelMode, c.hoopCount, c.hoopCountMax), c.expected);
    }

    // Nine hoops at level 1: the bar fills by ninths and reads 8/9 at the final hoop.
    EXPECT_FLOAT_EQ(course_rules::LevelProgress(0, 8), 0.0f);
    EXPECT_FLOAT_EQ(course_rules::LevelProgress(8, 8), 8.0f / 9.0f);
    // The divisor is one more than the maximum, which would overflow 32 bits here. The true ratio
    // is so close to 1 that it rounds to 1 as a float.
    EXPECT_FLOAT_EQ(course_rules::LevelProgress(INT32_MAX, INT32_MAX), 1.0f);

    // The scale falls by 0.012 a hoop: 1.5 - 25 x 0.012 = 1.2. It reaches 0.9 at hoop 50 and stays
    // there.
    EXPECT_FLOAT_EQ(course_rules::BiggerHoopScale(0), 1.5f);
    EXPECT_FLOAT_EQ(course_rules::BiggerHoopScale(25), 1.2f);
    EXPECT_FLOAT_EQ(course_rules::BiggerHoopScale(50), 0.9f);
    EXPECT_FLOAT_EQ(course_rules::BiggerHoopScale(500), 0.9f);

    // Exactly 15 above the pass is still kept; only something higher is recycled.
    EXPECT_FALSE(course_rules::IsScrolledOut(-85.0f, -100.0f));
    EXPECT_TRUE(course_rules::IsScrolledOut(-84.9f, -100.0f));
}

}  // namespace
