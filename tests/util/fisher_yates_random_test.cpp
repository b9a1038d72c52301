/*
 * Checks that the card shuffle works on the caller's own list, keeps its elements and favours no
 * order. One test compares addresses and sorted contents; the other counts how often each order of
 * three cards comes up.
 */
#include "util/fisher_yates_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/random.h"

namespace {

TEST(FisherYatesRandomTest, ShufflesInPlaceAndReturnsTheList) {
    engine::Random random(11);
    std::vector<int> deck = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& result = FisherYatesRandom::Fisher_Yates_CardDeck_Shuffle(deck, random);
    // The returned reference must be the list passed in, not a copy, so that calls can be chained
    // on it.
    EXPECT_EQ(&result, &deck);
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> empty;
    EXPECT_TRUE(FisherYatesRandom::Fisher_Yates_CardDeck_Shuffle(empty, random).empty());
}

TEST(FisherYatesRandomTest, EveryOrderIsEquallyLikely) {
    engine::Random random(12);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        // Each round starts from the same order, since carrying the last result over would hide a
        // bias in a single shuffle.
        std::vector<int> deck = {1, 2, 3};
        ++orders[FisherYatesRandom::Fisher_Yates_CardDeck_Shuffle(deck, random)];
    }
    ASSERT_EQ(orders.size(), 6u);  // the identity too: a card may stay in place
    // 6000 shuffles over 6 orders give 1000 each on average. The spread by chance is about 29, so
    // 150 leaves wide room while still catching a strong bias.
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
