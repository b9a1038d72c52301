/*
 * Evaluates an eased curve by finding the two keys around a time and blending their values.
 */
#include "leaderboard/rank_curve.h"

#include <algorithm>

RankCurve::RankCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

float RankCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The early returns leave `time` strictly between the first and last key, so `next` is neither
    // begin nor end and both neighbours exist.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const double t = (static_cast<double>(time) - a.time) / (static_cast<double>(b.time) - a.time);
    // Cubic Hermite with both tangents zero.
    const double h = t * t * (3.0 - 2.0 * t);
    // From value 0 to 10 at t = 0.25, h is 0.0625 * 2.5 = 0.15625 and the result 1.5625.
    return static_cast<float>(a.value + (static_cast<double>(b.value) - a.value) * h);
}
