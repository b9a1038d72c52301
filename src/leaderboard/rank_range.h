#pragma once

#include <vector>

/// A band of ranks (x, y]: the lower bound is exclusive, the upper inclusive, so (0, 3) holds
/// the ranks 1, 2 and 3.
struct RankRange {
    int x = 0;
    int y = 0;
};

/// Whether some band of `ranges` holds `rank`.
inline bool IsRankInAnyRange(const std::vector<RankRange>& ranges, int rank) {
    for (const RankRange& range : ranges) {
        if (range.x < rank && rank <= range.y) return true;
    }
    return false;
}
