/*
 * Checks which messages of the engine's log the tracker keeps. They go in through engine::log, and
 * the tracker, once initialized, stores the issues among them and passes them on to its own
 * subscribers. Its state is static and outlives a test, so the fixture clears it before each one.
 */
#include "analytics/logs_tracker.h"

#include <gtest/gtest.h>

#include "analytics/analytics_test_support.h"
#include "engine/log/log.h"

namespace {

using analytics::LogsTracker;
using engine::LogType;

class LogsTrackerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetPrintDebug(false);
        LogsTracker::Initialize();
        // Initialize does not reset a tracker that is already running, so Clear is what gives each
        // test an empty start.
        LogsTracker::Clear();
    }
    void TearDown() override { engine::log::SetPrintDebug(true); }
};

TEST_F(LogsTrackerTest, KeepsTheNewest200Issues) {
    // One message more than are kept: warning 0 drops out, and 1 to 200 remain with the oldest
    // first.
    for (int i = 0; i < 201; ++i)
        engine::log::Warning("warning " + std::to_string(i));
    auto issues = LogsTracker::IssuesReadOnlyCollection();
    ASSERT_EQ(issues.size(), 200u);
    EXPECT_EQ(issues.front().Condition, "warning 1");
    EXPECT_EQ(issues.back().Condition, "warning 200");
    EXPECT_TRUE(analytics_test::HasShape(issues.back().Time, "99:99")) << issues.back().Time;
}

TEST_F(LogsTrackerTest, CapturesErrorsWarningsAndExceptionsOnly) {
    engine::log::Write(LogType::Log, "plain");
    engine::log::Write(LogType::Assert, "assert");
    engine::log::Write(LogType::Error, "error");
    engine::log::Write(LogType::Warning, "warning");
    engine::log::Write(LogType::Exception, "exception");
    EXPECT_EQ(LogsTracker::IssuesCount(), 3);
    EXPECT_EQ(LogsTracker::IssuesByLogTypeCount(LogType::Error), 1);
    EXPECT_EQ(LogsTracker::IssuesByLogTypeCount(LogType::Log), 0);
    EXPECT_EQ(LogsTracker::IssuesByLogTypeCount(LogType::Assert), 0);
}

TEST_F(LogsTrackerTest, ASecondInitializeNeitherResetsNorSubscribesTwice) {
    engine::log::Error("one");
    LogsTracker::Initialize();
    engine::log::Error("two");
    // A second subscription would count 3, since "two" would arrive twice; a reset would leave 1.
    EXPECT_EQ(LogsTracker::IssuesCount(), 2);
}

TEST_F(LogsTrackerTest, ACollectionHandedOutIsNotClearedLater) {
    engine::log::Error("kept");
    auto issues = LogsTracker::IssuesReadOnlyCollection();
    LogsTracker::Clear();
    EXPECT_EQ(issues.size(), 1u);
    EXPECT_EQ(LogsTracker::IssuesCount(), 0);
}

TEST_F(LogsTrackerTest, ListenersHearEveryCapturedIssue) {
    std::vector<std::string> heard;
    int id = LogsTracker::SubscribeOnIssueMessageReceived(
        [&](const analytics::LogMessage& m) { heard.push_back(m.Condition); });
    engine::log::Debug("not an issue");
    engine::log::Warning("issue");
    // The listener refers to a local variable, so it has to be removed before the test ends.
    LogsTracker::UnsubscribeOnIssueMessageReceived(id);
    engine::log::Warning("after");
    EXPECT_EQ(heard, std::vector<std::string>{"issue"});
}

}  // namespace
