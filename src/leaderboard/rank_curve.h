#pragma once

#include <vector>

/// A curve through designer keys with flat (zero) tangents at every key: between two keys it
/// eases in and out, and it holds the first and last values outside them.
class RankCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    RankCurve() = default;
    /// `keys` must be sorted by strictly increasing time; an empty curve evaluates to 0.
    explicit RankCurve(std::vector<Key> keys);

    /// The value at `time`; exactly a key's value at that key's time.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};
