#pragma once

#include <cstdint>

/// The rules that turn a pass into points and a chain, and unlocked skins into the price of the
/// next one. Pure: no scene, no store; the round controller applies them.
namespace scoring_rules {

/// The chain before any perfect pass of a round (a perfect pass adds one before it is scored).
constexpr int32_t kNoChain = 1;
/// Chains at which the ball smokes, and from which it burns and the background flashes.
constexpr int32_t kSmokeChain = 3;
constexpr int32_t kBurnChain = 4;
/// The price of the next skin never exceeds this many points.
constexpr int32_t kMaxPrice = 800;

struct Pass {
    /// Points the pass adds to the score and to the skin progress.
    int32_t points;
    /// The chain after the pass: one more after a perfect pass, kNoChain otherwise.
    int32_t chain;
};

/// One pass worth `basePoints`: doubled with a wall bounce since the last hoop, then, when
/// perfect, multiplied by the grown chain. Saturates at the 32-bit limits.
Pass ScorePass(int32_t basePoints, int32_t chain, bool isPerfect, bool withBounce);

/// Points needed for the next skin when `unlocked` skins count: the sum over l = 1..unlocked of
/// 20 l (or 5 l + 15 on the alternate curve), capped at kMaxPrice. 0 for none.
int32_t Price(int32_t unlocked, bool alternateCurve);

}  // namespace scoring_rules
