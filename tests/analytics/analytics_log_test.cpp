/*
 * Drives the analytics log through its static calls and checks what arrives in the engine's log.
 * The fixture subscribes to that log and keeps each line with its type; a test then sets the level
 * or a custom logger, logs, and reads lines_. Level and logger are static, so the fixture puts
 * both back when a test ends.
 */
#include "analytics/analytics_log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "analytics/analytics_test_support.h"
#include "engine/log/log.h"

namespace {

using analytics::AnalyticsLog;
using analytics::AnalyticsLogLevel;

class AnalyticsLogTest : public testing::Test {
protected:
    AnalyticsLogTest() {
        id_ = engine::log::Subscribe(
            [this](engine::LogType type, std::string_view m, std::string_view) {
                lines_.push_back({type, std::string(m)});
            });
    }
    ~AnalyticsLogTest() override {
        // The callback captures this, so it has to go before lines_ does.
        engine::log::Unsubscribe(id_);
        AnalyticsLog::SetLogLevel(AnalyticsLogLevel::DISABLED);
        AnalyticsLog::SetCustomLogger(nullptr);
    }
    int id_;
    std::vector<std::pair<engine::LogType, std::string>> lines_;
};

TEST_F(AnalyticsLogTest, FormatIsLocalTimeTagAndMessage) {
    std::string line = AnalyticsLog::Format("Analytics - Tracker", "Hello");
    EXPECT_TRUE(analytics_test::HasShape(
        line, "9999-99-99 99:99:99.999 - AnalyticsLog/Analytics - Tracker: Hello"))
        << line;
    using namespace std::chrono;
    // A UTC instant, so its local hour depends on the machine's zone. Only the year, the same in
    // every zone on 9 March, and the part behind the 19 characters of "2024-03-09 07:05:09" are
    // compared.
    auto local =
        sys_days{year{2024} / 3 / 9} + hours{7} + minutes{5} + seconds{9} + milliseconds{42};
    std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(local));
    std::tm tm{};
    localtime_r(&t, &tm);
    std::string formatted = AnalyticsLog::Format(local, "T", "m");
    EXPECT_EQ(formatted.substr(19), ".042 - AnalyticsLog/T: m");
    EXPECT_EQ(formatted.substr(0, 4), std::to_string(tm.tm_year + 1900));
}

TEST_F(AnalyticsLogTest, EachLevelLetsThroughWhatItShould) {
    struct Case {
        AnalyticsLogLevel level;
        size_t lines;
    };
    // DEBUG expects the same 2 lines as WARNING: the debug text adds none for the subscriber.
    for (const Case& c : {Case{AnalyticsLogLevel::DISABLED, 0}, Case{AnalyticsLogLevel::ERROR, 1},
                          Case{AnalyticsLogLevel::WARNING, 2}, Case{AnalyticsLogLevel::DEBUG, 2}}) {
        lines_.clear();
        AnalyticsLog::SetLogLevel(c.level);
        AnalyticsLog::Log("T", "debug text");
        AnalyticsLog::LogW("T", "warning text");
        AnalyticsLog::LogE("T", "error text");
        EXPECT_EQ(lines_.size(), c.lines) << static_cast<int>(c.level);
    }
    // lines_ is cleared at the start of each round, so these are the lines of the last one, DEBUG.
    EXPECT_EQ(lines_[0].first, engine::LogType::Warning);
    EXPECT_TRUE(lines_[0].second.ends_with(" - AnalyticsLog/T: warning text"));
    EXPECT_EQ(lines_[1].first, engine::LogType::Error);
}

TEST_F(AnalyticsLogTest, ExceptionsGoToTheCustomLoggerWhenThereIsOne) {
    AnalyticsLog::SetLogLevel(AnalyticsLogLevel::ERROR);
    std::runtime_error error("disk full");
    AnalyticsLog::CustomLoggerLogE("T", error);
    AnalyticsLog::CustomLoggerReportE(error);
    // Two calls, one line: without a custom logger only the first writes to the engine's log.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(lines_[0].second.ends_with("AnalyticsLog/T: disk full"));

    auto logger = std::make_shared<analytics_test::CapturingLogger>();
    AnalyticsLog::SetCustomLogger(logger);
    AnalyticsLog::CustomLoggerLogE("T", error);
    AnalyticsLog::CustomLoggerReportE(error);
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_EQ(logger->Logged(), std::vector<std::string>{"T: disk full"});
    EXPECT_EQ(logger->Reported(), std::vector<std::string>{"disk full"});
}

}  // namespace
