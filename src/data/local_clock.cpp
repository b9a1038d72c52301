#include "data/local_clock.h"

#include <chrono>
#include <ctime>

namespace {

class SystemClock final : public LocalClock {
public:
    int64_t UtcNowTicks() const override {
        auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
        return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
    }

    int64_t UtcOffsetTicks(int64_t utcTicks) const override {
        int64_t fromEpoch = utcTicks - kUnixEpochTicks;
        // Whole seconds, rounded down, so that instants before 1970 land in the right second.
        int64_t seconds = fromEpoch / kTicksPerSecond - (fromEpoch % kTicksPerSecond < 0 ? 1 : 0);
        std::time_t time = static_cast<std::time_t>(seconds);
        std::tm local{};
        if (!localtime_r(&time, &local)) return 0;
        return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    }
};

}  // namespace

int64_t LocalClock::LocalToday() const {
    int64_t now = LocalNowTicks();
    return now - now % kTicksPerDay;
}

int64_t LocalClock::LocalToUtc(int64_t localTicks) const {
    // The offset is known by UTC instant: guess the instant, then take the offset in force there.
    int64_t guess = localTicks - UtcOffsetTicks(localTicks);
    return localTicks - UtcOffsetTicks(guess);
}

const LocalClock& LocalClock::System() {
    static const SystemClock clock;
    return clock;
}
