/*
 * Counts a played day by comparing the recorded date with the local clock. The check must run
 * before UpdateLastTimeAsNow, which overwrites the date it compares against.
 */
#include "meta/daily_connection_checker.h"

#include "data/binary_date.h"
#include "data/local_clock.h"
#include "data/player_data.h"
#include "meta/achievement_manager.h"

void DailyConnectionChecker::CheckDailyConnection() {
    int64_t last = PlayerData::Instance().Storage().LastConnection;
    if (last == 0) return;
    // With Monday recorded, the count rises from Tuesday 00:00 on. A gap of five days still adds
    // 1, not 5.
    int64_t nextDay = FromLocalBinary(last, Clock()) + LocalClock::kTicksPerDay;
    // From the next local midnight on, the very first tick included.
    if (nextDay > Clock().LocalNowTicks()) return;
    if (AchievementManager* manager = AchievementManager::instance.Get()) {
        manager->IncrementPersistentData(AchievementKeys::DaysPlayed, 1);
    }
}

void DailyConnectionChecker::UpdateLastTimeAsNow() {
    PlayerData& data = PlayerData::Instance();
    data.Storage().LastConnection = ToLocalBinary(Clock().LocalToday(), Clock());
    data.SaveData();
}

const LocalClock& DailyConnectionChecker::Clock() const {
    return clock_ ? *clock_ : LocalClock::System();
}
