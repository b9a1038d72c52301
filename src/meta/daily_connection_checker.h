#pragma once

#include "util/singleton_mb.h"

class LocalClock;

/// Counts the local calendar days on which the game is played into the persistent counter
/// DaysPlayed, keeping the date of the last start in the player record's LastConnection.
class DailyConnectionChecker : public SingletonMB<DailyConnectionChecker> {
public:
    /// Adds 1 to DaysPlayed when the local date is later than the recorded one. Nothing when no
    /// date is recorded yet or no achievement manager exists.
    void CheckDailyConnection();
    /// Records today's local date in LastConnection and requests a save of the player record.
    void UpdateLastTimeAsNow();

    /// The clock read for today's date; the system's unless set. It must outlive the checker.
    void SetClock(const LocalClock& clock) { clock_ = &clock; }

private:
    const LocalClock* clock_ = nullptr;

    const LocalClock& Clock() const;
};
