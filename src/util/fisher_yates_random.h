#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"

/// The card-deck (Fisher-Yates) shuffle: every order equally likely.
class FisherYatesRandom {
public:
    /// Shuffles aList in place and returns it.
    template <class T>
    static std::vector<T>& Fisher_Yates_CardDeck_Shuffle(std::vector<T>& aList,
                                                         engine::Random& random) {
        for (size_t n = aList.size(); n >= 1; --n) {
            auto picked = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
            using std::swap;
            swap(aList[n - 1], aList[picked]);
        }
        return aList;
    }
};
