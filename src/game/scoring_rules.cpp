#include "game/scoring_rules.h"

#include <algorithm>

#include "util/saturating.h"

namespace scoring_rules {

Pass ScorePass(int32_t basePoints, int32_t chain, bool isPerfect, bool withBounce) {
    int32_t points = withBounce ? SaturatingMultiply(basePoints, 2) : basePoints;
    if (!isPerfect) return {points, kNoChain};
    int32_t grown = SaturatingAdd(chain, 1);
    return {SaturatingMultiply(points, grown), grown};
}

int32_t Price(int32_t unlocked, bool alternateCurve) {
    int32_t price = 0;
    // Every step is positive, so once capped the price stays at the cap.
    for (int32_t l = 1; l <= unlocked && price < kMaxPrice; ++l) {
        int32_t step = alternateCurve ? 5 * l + 15 : 20 * l;
        price = std::min(kMaxPrice, price + step);
    }
    return price;
}

}  // namespace scoring_rules
