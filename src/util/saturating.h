#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// Counters and scores are stored as 32-bit integers: arithmetic on them stops at the limits
/// instead of overflowing, so a counter at 2147483647 stays there.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

constexpr int32_t SaturatingSubtract(int32_t a, int32_t b) {
    int64_t difference = static_cast<int64_t>(a) - b;
    return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

constexpr int32_t SaturatingMultiply(int32_t a, int32_t b) {
    int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
