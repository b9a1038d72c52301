/*
 * Drives DailyConnectionChecker with a clock the test controls and checks when a scene start
 * counts as a new day. A start first compares today's local date with the stored one, raising
 * DaysPlayed at most once, and then stores today. The date is kept as a UTC instant with a mark
 * for local time, so the later tests check that conversion and the system clock it depends on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "data/binary_date.h"
#include "data/local_clock.h"
#include "data/player_data.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/game_object.h"
#include "meta/achievement_manager.h"
#include "meta/daily_connection_checker.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

constexpr int64_t kHour = 3600 * LocalClock::kTicksPerSecond;

// Converts a calendar date to ticks by counting days from 1970 and adding them to the epoch's own
// tick value. Dates before 1970 give a negative day count and still come out right. A time of
// 15:30 adds 55800 seconds.
int64_t Ticks(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
              int second = 0) {
    using namespace std::chrono;
    sys_days date =
        year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    int64_t days = date.time_since_epoch().count();
    return LocalClock::kUnixEpochTicks + days * LocalClock::kTicksPerDay +
           (hour * 3600 + minute * 60 + second) * LocalClock::kTicksPerSecond;
}

/// A device clock in one fixed time zone whose time the test sets.
class TestClock : public LocalClock {
public:
    explicit TestClock(int64_t offset) : offset_(offset) {}
    int64_t UtcNowTicks() const override { return utcNow_; }
    int64_t UtcOffsetTicks(int64_t /*utcTicks*/) const override { return offset_; }
    // Takes local time and stores UTC: at UTC+1, 15:30 is kept as 14:30.
    void SetLocal(int64_t localTicks) { utcNow_ = localTicks - offset_; }
    // Leaves the stored UTC time alone, so a change of offset moves the local time until SetLocal
    // is called again.
    void SetOffset(int64_t offset) { offset_ = offset; }

private:
    int64_t utcNow_ = 0;
    int64_t offset_;
};

class DailyConnectionTest : public EngineTest {
protected:
    void SetUp() override {
        manager_ = GetScene().CreateObject("Achievements")->AddComponent<AchievementManager>();
        manager_->EnableAchievements = true;
        GetScene().CreateObject("Daily")->AddComponent<DailyConnectionChecker>();
        // The checker has to follow the changes that Start later makes to this same clock.
        DailyConnectionChecker::Instance()->SetClock(clock_);
    }

    /// A scene start as the round controller makes it: check, then record.
    void Start(int64_t localTicks) {
        clock_.SetLocal(localTicks);
        // The check must run before the update, which overwrites the date it compares with; the
        // other way round no day would ever count.
        DailyConnectionChecker::Instance()->CheckDailyConnection();
        DailyConnectionChecker::Instance()->UpdateLastTimeAsNow();
    }
    int32_t DaysPlayed() { return manager_->GetData(AchievementKeys::DaysPlayed); }
    int64_t LastConnection() { return PlayerData::Instance().Storage().LastConnection; }

    TestClock clock_{kHour};
    AchievementManager* manager_ = nullptr;
};

TEST_F(DailyConnectionTest, AFirstStartCountsNoDayAndRecordsTodaysLocalMidnight) {
    Start(Ticks(2024, 3, 10, 15, 30));
    EXPECT_EQ(DaysPlayed(), 0);
    // 2024-03-10 00:00 at UTC+1 is 2024-03-09 23:00 UTC, with the local mark in bit 63.
    EXPECT_EQ(LastConnection(), -8584915816854775807 - 1);
    EXPECT_EQ(FromLocalBinary(LastConnection(), clock_), Ticks(2024, 3, 10));

    StepFrames(1);
    std::string stored = GetEngine().GetPrefs().GetString("Data.PlayerData");
    EXPECT_NE(stored.find("\"LastConnection\":-8584915816854775808"), std::string::npos);
}

TEST_F(DailyConnectionTest, TwoStartsOnOneDayCountOnce) {
    // The start on the 9th only records a date. The first one on the 10th counts, and the two
    // after it find the 10th already stored.
    Start(Ticks(2024, 3, 9, 22));
    Start(Ticks(2024, 3, 10, 8));
    Start(Ticks(2024, 3, 10, 8, 5));
    Start(Ticks(2024, 3, 10, 23, 59, 59));
    EXPECT_EQ(DaysPlayed(), 1);
}

// The parameter is the time of the next day's first start, in ticks after midnight.
class NextDayTest : public DailyConnectionTest, public testing::WithParamInterface<int64_t> {};

TEST_P(NextDayTest, TheFirstStartOfTheNextDayCountsAtAnyHourAndLaterOnesDoNot) {
    Start(Ticks(2024, 12, 31, 23, 59, 59));
    // With parameter 0 only one second has passed since the last start, yet the date is new. The
    // largest parameter is the last tick of the same day.
    Start(Ticks(2025, 1, 1) + GetParam());
    EXPECT_EQ(DaysPlayed(), 1);
    Start(Ticks(2025, 1, 1, 23, 59, 59));
    EXPECT_EQ(DaysPlayed(), 1);
}

INSTANTIATE_TEST_SUITE_P(TimeOfDay, NextDayTest,
                         testing::Values(int64_t{0}, int64_t{1}, LocalClock::kTicksPerSecond,
                                         12 * kHour, 24 * kHour - 1),
                         [](const testing::TestParamInfo<int64_t>& param) {
                             return "Ticks" + case_name::Part(param.param);
                         });

TEST_F(DailyConnectionTest, AGapOfTenDaysCountsOneDay) {
    Start(Ticks(2024, 2, 25, 10));
    // February has 29 days in 2024, so this is ten days later. The count goes up by one per new
    // day played, not by the days in between.
    Start(Ticks(2024, 3, 6, 9));
    EXPECT_EQ(DaysPlayed(), 1);
    Start(Ticks(2024, 3, 7, 9));
    EXPECT_EQ(DaysPlayed(), 2);
}

TEST_F(DailyConnectionTest, AClockSetBackwardsCountsNothingAndMovesTheDateBack) {
    Start(Ticks(2024, 5, 20, 12));
    // The earlier date is stored although it counts nothing, so the 19th is then a later day than
    // the 18th and counts, even though the 20th was already played.
    Start(Ticks(2024, 5, 18, 12));
    EXPECT_EQ(DaysPlayed(), 0);
    EXPECT_EQ(FromLocalBinary(LastConnection(), clock_), Ticks(2024, 5, 18));
    Start(Ticks(2024, 5, 19, 0));
    EXPECT_EQ(DaysPlayed(), 1);
}

TEST_F(DailyConnectionTest, DaysAreLocalDaysInTheDevicesTimeZone) {
    // 2024-06-01 20:00 UTC is already the 2nd at UTC+5.
    clock_.SetOffset(5 * kHour);
    // These two starts are 18:00 and 20:00 UTC on June 1, one day in UTC but two at UTC+5.
    Start(Ticks(2024, 6, 1, 23));
    Start(Ticks(2024, 6, 2, 1));
    EXPECT_EQ(DaysPlayed(), 1);
}

TEST_F(DailyConnectionTest, NoCountWithoutAnAchievementManager) {
    Start(Ticks(2024, 3, 9, 12));
    // The object is gone after the next frame and manager_ must not be used from then on, so the
    // counter is read from the player record. The date still moves on without a manager.
    GetScene().Destroy(&manager_->GetGameObject());
    StepFrames(1);
    Start(Ticks(2024, 3, 10, 12));
    EXPECT_EQ(PlayerData::Instance().Storage().GetAchievement(AchievementKeys::DaysPlayed, 0), 0);
    EXPECT_EQ(FromLocalBinary(LastConnection(), clock_), Ticks(2024, 3, 10));
}

TEST(BinaryDateTest, LocalDatesRoundTripAndCarryTheLocalMark) {
    TestClock east(14 * kHour);
    TestClock west(-12 * kHour);
    for (const TestClock* clock : {&east, &west}) {
        for (int64_t local :
             {Ticks(1, 1, 1), Ticks(1970, 1, 1), Ticks(2024, 2, 29, 13), Ticks(9999, 12, 31)}) {
            int64_t binary = ToLocalBinary(local, *clock);
            EXPECT_LT(binary, 0);
            // The top two bits must be 1 and 0: bit 63 is the local mark, which also makes the
            // number negative, and bit 62 stays clear. The 62 bits below hold the UTC ticks.
            EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, 2u);
            EXPECT_EQ(FromLocalBinary(binary, *clock), local);
        }
    }
}

TEST(BinaryDateTest, AnInstantBeforeYearOneIsStoredPastTheCeiling) {
    TestClock east(2 * kHour);
    int64_t binary = ToLocalBinary(Ticks(1, 1, 1), east);
    // Keeps the low 62 bits. Local midnight of the first day is tick 0, so at UTC+2 the instant is
    // two hours below zero and wraps to 2^62 minus two hours.
    uint64_t utcBits = static_cast<uint64_t>(binary) & ((uint64_t{1} << 62) - 1);
    EXPECT_EQ(utcBits, (uint64_t{1} << 62) - 2 * kHour);
}

TEST(LocalClockTest, TheSystemClockReadsTodayAsALocalMidnight) {
    const LocalClock& system = LocalClock::System();
    // Read before the current time, so that midnight passing between the two calls cannot make
    // today the later one.
    int64_t today = system.LocalToday();
    EXPECT_EQ(today % LocalClock::kTicksPerDay, 0);
    EXPECT_LE(today, system.LocalNowTicks());
    EXPECT_EQ(system.UtcToLocal(system.LocalToUtc(today)), today);
}

}  // namespace
