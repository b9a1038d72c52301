#pragma once

#include <cstdint>

/// The device's calendar clock, in 100 ns ticks counted from 0001-01-01 00:00: the current UTC
/// instant and the local UTC offset at any instant. Code that needs the local date takes one, so
/// that tests can move across days and time zones.
class LocalClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// 1970-01-01 00:00 in ticks.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    virtual ~LocalClock() = default;

    virtual int64_t UtcNowTicks() const = 0;
    /// Local time minus UTC at the UTC instant utcTicks.
    virtual int64_t UtcOffsetTicks(int64_t utcTicks) const = 0;

    /// The local clock reading now.
    int64_t LocalNowTicks() const { return UtcToLocal(UtcNowTicks()); }
    /// Today's local date at 00:00, as a local clock reading.
    int64_t LocalToday() const;
    int64_t UtcToLocal(int64_t utcTicks) const { return utcTicks + UtcOffsetTicks(utcTicks); }
    /// The UTC instant of a local clock reading (the offset in force at that reading).
    int64_t LocalToUtc(int64_t localTicks) const;

    /// The system clock and the device's time zone.
    static const LocalClock& System();
};
