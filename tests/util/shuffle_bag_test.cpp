/*
 * Checks a bag that deals its elements in random order, without repeats until a cycle is complete,
 * and that can also be edited as a list. Deal collects a number of draws into a set, and comparing
 * that set with the expected contents shows both missing and repeated elements. Fixed seeds keep
 * the draws repeatable, and a LogCapture reads back what the bag logs.
 */
#include "util/shuffle_bag.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "util/log_capture.h"

namespace {

// Next's result is dereferenced unchecked, so the bag must hold something. A repeated element
// makes the set smaller than count.
std::set<int> Deal(ShuffleBag<int>& bag, engine::Random& random, int count) {
    std::set<int> dealt;
    for (int i = 0; i < count; ++i)
        dealt.insert(*bag.Next(random));
    return dealt;
}

TEST(ShuffleBagTest, EveryCycleDealsEachElementOnce) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::Random random(seed);
        ShuffleBag<int> bag;
        for (int value : {10, 20, 30})
            bag.Add(value);
        for (int cycle = 0; cycle < 4; ++cycle) {
            EXPECT_EQ(Deal(bag, random, 3), (std::set<int>{10, 20, 30}));
        }
    }
}

TEST(ShuffleBagTest, AddStartsAFreshCycleOverAllElements) {
    engine::Random random(8);
    ShuffleBag<int> bag;
    for (int value : {1, 2, 3})
        bag.Add(value);
    bag.Next(random);
    // One element is already dealt by now, yet the next four draws must give all four, so Add has
    // to bring it back into play.
    bag.Add(4);
    EXPECT_EQ(Deal(bag, random, 4), (std::set<int>{1, 2, 3, 4}));
}

TEST(ShuffleBagTest, AddLogsTheItem) {
    LogCapture log;
    ShuffleBag<std::string> bag;
    bag.Add("王小明");
    EXPECT_EQ(log.Debug(), std::vector<std::string>{"王小明"});
}

TEST(ShuffleBagTest, EmptyAndSingleBags) {
    engine::Random random(2);
    ShuffleBag<int> bag;
    EXPECT_FALSE(bag.Next(random));
    bag.Add(7);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bag.Next(random), 7);
}

TEST(ShuffleBagTest, ListOperationsActOnTheElements) {
    ShuffleBag<int> bag;
    for (int value : {1, 2, 3})
        bag.Add(value);
    EXPECT_FALSE(bag.IsReadOnly());
    EXPECT_EQ(bag.Count(), 3u);
    EXPECT_EQ(bag.IndexOf(2), 1);
    EXPECT_EQ(bag.IndexOf(9), -1);
    bag.Insert(0, 0);
    // Four elements are present here, so index 4 equals the count and appends.
    bag.Insert(4, 4);
    EXPECT_EQ(std::vector<int>(bag.begin(), bag.end()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(bag.Remove(2));
    EXPECT_FALSE(bag.Remove(2));
    bag.RemoveAt(0);
    bag[0] = 5;
    EXPECT_TRUE(bag.Contains(5));
    std::array<int, 4> copy{};
    bag.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::array<int, 4>{0, 5, 3, 4}));
    // The bag holds 5, 3, 4: indexes 9 and 3 are out of range, and three elements do not fit from
    // offset 2 of a four-element array.
    LogCapture log;
    bag.Insert(9, 1);
    bag.RemoveAt(3);
    bag.CopyTo(copy, 2);
    EXPECT_EQ(log.Warnings().size(), 3u);
    EXPECT_EQ(std::vector<int>(bag.begin(), bag.end()), (std::vector<int>{5, 3, 4}));
}

TEST(ShuffleBagTest, RemovingElementsNeverLeavesTheCycleOutsideTheBag) {
    engine::Random random(4);
    ShuffleBag<int> bag;
    for (int value = 0; value < 6; ++value)
        bag.Add(value);
    bag.RemoveAt(5);
    bag.RemoveAt(4);
    bag.RemoveAt(3);
    EXPECT_EQ(Deal(bag, random, 3), (std::set<int>{0, 1, 2}));
    bag.Clear();
    EXPECT_FALSE(bag.Next(random));
}

}  // namespace
