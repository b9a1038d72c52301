/*
 * Checks the list helpers for random picks, shuffling, rotating, swapping and printing. Random
 * ones take a generator with a fixed seed, so a run gives the same draws each time. Helpers that
 * cannot do what is asked leave the list as it was and log a warning, which the tests read through
 * a LogCapture created before the call. Rotation and block swaps are run on both std::vector and
 * std::array, since both kinds of list are supported.
 */
#include "util/extension_methods_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "util/list_extensions.h"
#include "util/log_capture.h"

namespace {

// Gives 0 to count - 1, so each value equals its index and a moved element shows where it came
// from. The count must not be negative, as the cast would turn it into a huge size.
std::vector<int> Range(int count) {
    std::vector<int> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<size_t>(i)] = i;
    return values;
}

TEST(ExtensionMethodsListTest, RandomValueOfAnEmptyListIsNoElement) {
    engine::Random random(3);
    // With nothing to pick from, the result tests as false and must not be dereferenced.
    EXPECT_FALSE(ExtensionMethodsList::GetRandomValue(std::vector<std::string>{}, random));
    EXPECT_FALSE(ListExtensions::Random(std::vector<int>{}, random));
}

TEST(ExtensionMethodsListTest, RandomValuesReachEveryElement) {
    engine::Random random(3);
    const std::vector<std::string> flags = {"fr", "cn", "br"};
    std::set<std::string> seen;
    std::set<std::string> seenShort;
    // With three values, the chance that 200 draws miss a given one is (2/3) to the power of 200,
    // which is practically zero.
    for (int i = 0; i < 200; ++i) {
        seen.insert(*ExtensionMethodsList::GetRandomValue(flags, random));
        seenShort.insert(*ListExtensions::Random(flags, random));
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seenShort.size(), 3u);
}

TEST(ExtensionMethodsListTest, DistinctRandomValuesDrawWithoutReplacement) {
    engine::Random random(5);
    const std::vector<int> source = Range(5);
    // Asking for 6 of 5 values has no answer and gives no result, while asking for 0 succeeds with
    // an empty list. Callers have to tell these two apart.
    EXPECT_FALSE(ExtensionMethodsList::GetDistinctRandomValues(source, 6, random));
    EXPECT_TRUE(ExtensionMethodsList::GetDistinctRandomValues(source, 0, random)->empty());
    for (int round = 0; round < 50; ++round) {
        std::vector<int> drawn = *ExtensionMethodsList::GetDistinctRandomValues(source, 3, random);
        ASSERT_EQ(drawn.size(), 3u);
        // A set drops duplicates, so a size of 3 proves that no element was drawn twice. This
        // works because the source itself holds no duplicates.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
        EXPECT_TRUE(ExtensionMethodsList::ContainsAll(source, drawn));
    }
    // Drawing all 5 must give back the whole source in some order, so sorting it restores the
    // original.
    std::vector<int> all = *ExtensionMethodsList::GetDistinctRandomValues(source, 5, random);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, source);
}

TEST(ExtensionMethodsListTest, ContainsAllLooksEachValueUp) {
    EXPECT_TRUE(ExtensionMethodsList::ContainsAll<int>({1, 2, 3}, {3, 1}));
    // Each value is looked up by itself and repeats are not counted, so three 1s are found in a
    // list that holds a single 1. An empty list of values is contained in any list, even an empty
    // one.
    EXPECT_TRUE(ExtensionMethodsList::ContainsAll<int>({1, 2, 3}, {1, 1, 1}));
    EXPECT_FALSE(ExtensionMethodsList::ContainsAll<int>({1, 2}, {2, 4}));
    EXPECT_TRUE(ExtensionMethodsList::ContainsAll<int>({}, {}));
}

TEST(ExtensionMethodsListTest, SwapOutOfRangeWarnsAndChangesNothing) {
    std::vector<int> list = {1, 2, 3};
    ExtensionMethodsList::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // The capture starts after the valid swap, so it holds just the warnings of the two bad ones.
    LogCapture log;
    // Index 3 is already out of range for three elements, since the last one is 2. The warning
    // names the bad index and then the size, and the next call shows that the first index is
    // checked too.
    ExtensionMethodsList::Swap(list, 1, 3);
    ExtensionMethodsList::Swap(list, 5, 0);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"Can't swap indexes, the list is out of range : 3 > 3",
                                        "Can't swap indexes, the list is out of range : 5 > 3"}));
}

TEST(ExtensionMethodsListTest, ShuffleKeepsTheElements) {
    engine::Random random(9);
    std::vector<int> list = Range(20);
    ExtensionMethodsList::Shuffle(list, random);
    // A shuffle may in principle return the original order, but the fixed seed settles the
    // outcome, so this does not fail by chance. Sorting afterwards shows that no element was lost
    // or doubled.
    EXPECT_NE(list, Range(20));
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, Range(20));
}

TEST(ExtensionMethodsListTest, ShiftRotatesEitherWay) {
    struct Case {
        int offset;
        std::vector<int> expected;
    };
    // A positive offset moves elements towards the end and wraps round: the element at i lands on
    // (i + offset) modulo 4. Offsets beyond the size are reduced, so 5 acts like 1 and -5 like -1,
    // while 2 and -2 meet in the same result.
    const Case cases[] = {
        {1, {4, 1, 2, 3}},  {-1, {2, 3, 4, 1}}, {0, {1, 2, 3, 4}}, {2, {3, 4, 1, 2}},
        {-2, {3, 4, 1, 2}}, {4, {1, 2, 3, 4}},  {5, {4, 1, 2, 3}}, {-5, {2, 3, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<int> list = {1, 2, 3, 4};
        ExtensionMethodsList::Shift(list, c.offset);
        EXPECT_EQ(list, c.expected);
        // The array goes through the same offsets and must agree with the vector.
        std::array<int, 4> fixed = {1, 2, 3, 4};
        ExtensionMethodsList::Shift(fixed, c.offset);
        EXPECT_EQ(std::vector<int>(fixed.begin(), fixed.end()), c.expected);
    }
}

TEST(ExtensionMethodsListTest, ShiftNeedsTwoElements) {
    LogCapture log;
    std::vector<int> one = {7};
    std::vector<int> none;
    ExtensionMethodsList::Shift(one, 1);
    ExtensionMethodsList::Shift(none, 1);
    EXPECT_EQ(one, std::vector<int>{7});
    // One warning for the single element and one for the empty list, both with the same text.
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>(2, "Can't shift, the list does not have enough elements")));
}

TEST(ExtensionMethodsListTest, SwapRangeExchangesBlocksInEitherOrder) {
    struct Case {
        const char* name;
        IndexRange base;
        IndexRange dest;
        std::vector<int> expected;
    };
    // Both ends of a range are included, so {2, 3} is two elements and {6, 8} three. As the blocks
    // differ in length, whatever lies between them shifts: swapping them moves 4 and 5 one place
    // to the right. The result does not depend on which block is given first, and blocks that
    // touch without sharing an index are allowed.
    const Case cases[] = {
        {"example", {2, 3}, {6, 8}, {0, 1, 6, 7, 8, 4, 5, 2, 3, 9}},
        {"example reversed", {6, 8}, {2, 3}, {0, 1, 6, 7, 8, 4, 5, 2, 3, 9}},
        {"adjacent", {0, 1}, {2, 4}, {2, 3, 4, 0, 1, 5, 6, 7, 8, 9}},
        {"single elements", {0, 0}, {9, 9}, {9, 1, 2, 3, 4, 5, 6, 7, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> list = Range(10);
        ExtensionMethodsList::SwapRange(list, c.base, c.dest);
        EXPECT_EQ(list, c.expected);
        std::array<int, 10> fixed = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        ExtensionMethodsList::SwapRange(fixed, c.base, c.dest);
        EXPECT_EQ(std::vector<int>(fixed.begin(), fixed.end()), c.expected);
    }
}

TEST(ExtensionMethodsListTest, SwapRangeRefusesBadBlocks) {
    struct Case {
        IndexRange base;
        IndexRange dest;
        const char* warning;
    };
    // The order of the checks shows in the second row: {12, 3} is both out of range and reversed,
    // and the range warning wins. In the last row the blocks share just index 5, which is an
    // overlap because ends are included.
    const Case cases[] = {
        {{2, 3}, {6, 10}, "Can't swap index range, the list is out of range : 10 > 10"},
        {{12, 3}, {6, 8}, "Can't swap index range, the list is out of range : 12 > 10"},
        {{3, 2},
         {6, 8},
         "Can't swap index range, baseRange.end < baseRange.start OR destRange.end < "
         "destRange.start"},
        {{2, 3},
         {8, 6},
         "Can't swap index range, baseRange.end < baseRange.start OR destRange.end < "
         "destRange.start"},
        {{2, 5}, {5, 8}, "Can't swap index range, baseRange and destRange overlap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // A new capture for each row keeps the warnings of earlier rows out of the comparison,
        // which also demands that exactly one is logged.
        LogCapture log;
        std::vector<int> list = Range(10);
        ExtensionMethodsList::SwapRange(list, c.base, c.dest);
        EXPECT_EQ(list, Range(10));
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{c.warning});
    }
}

TEST(ExtensionMethodsListTest, ToStringShowsTheContentOrTheListType) {
    EXPECT_EQ(ExtensionMethodsList::ToString(std::vector<int>{1, 2, 3}, true), "[1,2,3]");
    EXPECT_EQ(ExtensionMethodsList::ToString(std::vector<int>{}, true), "[]");
    // Text elements are printed without quotes and their UTF-8 bytes pass through unchanged. The
    // float 0.1f in the next check is printed in short form, not with the digits it gains when
    // widened to double.
    EXPECT_EQ(ExtensionMethodsList::ToString(std::vector<std::string>{"a", "王"}, true), "[a,王]");
    EXPECT_EQ(ExtensionMethodsList::ToString(std::vector<float>{1.5f, 0.1f}, true), "[1.5,0.1]");
    std::string typeText = ExtensionMethodsList::ToString(std::vector<int>{1, 2}, false);
    // Just the beginning of the type's name is checked, since the rest, such as an allocator
    // argument, can be spelled differently.
    EXPECT_NE(typeText.find("std::vector<int"), std::string::npos) << typeText;
}

}  // namespace
