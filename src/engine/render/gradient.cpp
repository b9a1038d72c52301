/*
 * Sorts colour keys once on construction, then finds the pair around a time and blends between
 * them.
 */
#include "engine/render/gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a hard step from the first
    // colour to the last.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].time) {
            const GradientKey& a = keys_[i - 1];
            const GradientKey& b = keys_[i];
            float span = b.time - a.time;
            // Keys at 0.2 and 0.6 with t 0.3 blend by 0.25.
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace engine
