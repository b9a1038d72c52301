/*
 * Packs a local reading as a flagged UTC instant and unpacks it with the clock's offset, so a
 * change of time zone between the two shifts the reading.
 */
#include "data/binary_date.h"

#include "data/local_clock.h"

namespace {

constexpr uint64_t kLocalMask = uint64_t{1} << 63;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr uint64_t kTicksMask = uint64_t{kTicksCeiling} - 1;

}  // namespace

int64_t ToLocalBinary(int64_t localTicks, const LocalClock& clock) {
    int64_t utc = clock.LocalToUtc(localTicks);
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
}

int64_t FromLocalBinary(int64_t binary, const LocalClock& clock) {
    int64_t utc = static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask);
    // An instant one hour below zero is stored as 2^62 - 36,000,000,000 and becomes negative again
    // here.
    if (utc > kTicksCeiling - LocalClock::kTicksPerDay) utc -= kTicksCeiling;
    return clock.UtcToLocal(utc);
}
