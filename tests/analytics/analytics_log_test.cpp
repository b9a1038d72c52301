#include "analytics/analytics_log.h"

#include <gtest/gtest.h>

#include <regex>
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
        engine::log::Unsubscribe(id_);
        AnalyticsLog::SetLogLevel(AnalyticsLogLevel::DISABLED);
        AnalyticsLog::SetCustomLogger(nullptr);
    }
    int id_;
    std::vector<std::pair<engine::LogType, std::string>> lines_;
};

TEST_F(AnalyticsLogTest, FormatIsLocalTimeTagAndMessage) {
    std::string line = AnalyticsLog::Format("Analytics - Tracker", "Hello");
    EXPECT_TRUE(std::regex_match(
        line,
        std::regex(
            R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} - AnalyticsLog/Analytics - Tracker: Hello)")))
        << line;
}

TEST_F(AnalyticsLogTest, EachLevelLetsThroughWhatItShould) {
    struct Case {
        AnalyticsLogLevel level;
        size_t lines;
    };
    for (const Case& c : {Case{AnalyticsLogLevel::DISABLED, 0}, Case{AnalyticsLogLevel::ERROR, 1},
                          Case{AnalyticsLogLevel::WARNING, 2}, Case{AnalyticsLogLevel::DEBUG, 2}}) {
        lines_.clear();
        AnalyticsLog::SetLogLevel(c.level);
        AnalyticsLog::Log("T", "debug text");
        AnalyticsLog::LogW("T", "warning text");
        AnalyticsLog::LogE("T", "error text");
        EXPECT_EQ(lines_.size(), c.lines) << static_cast<int>(c.level);
    }
    EXPECT_EQ(lines_[0].first, engine::LogType::Warning);
    EXPECT_TRUE(lines_[0].second.ends_with(" - AnalyticsLog/T: warning text"));
    EXPECT_EQ(lines_[1].first, engine::LogType::Error);
}

TEST_F(AnalyticsLogTest, ExceptionsGoToTheCustomLoggerWhenThereIsOne) {
    AnalyticsLog::SetLogLevel(AnalyticsLogLevel::ERROR);
    std::runtime_error error("disk full");
    AnalyticsLog::CustomLoggerLogE("T", error);
    AnalyticsLog::CustomLoggerReportE(error);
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
