// The tracker on a small file system of its own (a tmpfs, which needs the right to mount: the
// tests skip without it).
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>

#include "analytics/analytics_config.h"
#include "analytics/analytics_log.h"
#include "analytics/analytics_test_support.h"
#include "analytics/event_file_reader.h"
#include "analytics/event_files.h"
#include "analytics/io_error.h"
#include "analytics/tracker.h"
#include "engine/prefs/prefs.h"
#include "support/small_disk.h"

namespace {

using namespace analytics_test;
using analytics::AnalyticsConfig;
using analytics::Tracker;

std::vector<fs::path> EventFiles(const fs::path& data) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(data / "ZarnikAnalyticsSDK"))
        found.push_back(e.path());
    return found;
}

void Track(Tracker& tracker, const std::string& id, int count,
           std::optional<std::string> data = std::nullopt) {
    std::vector<std::future<void>> done;
    for (int i = 0; i < count; ++i)
        done.push_back(
            tracker.TrackEvent(MakeEvent("app_open", id + "-" + std::to_string(i), data)));
    for (auto& f : done)
        f.wait();
}

class TrackerDiskTest : public testing::Test {
protected:
    void SetUp() override {
        analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::WARNING);
        analytics::AnalyticsLog::SetCustomLogger(logger_);
    }
    void TearDown() override {
        analytics::AnalyticsLog::SetCustomLogger(nullptr);
        analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::DISABLED);
    }
    std::shared_ptr<CapturingLogger> logger_ = std::make_shared<CapturingLogger>();
};

// On a full disk every failed append once left an empty file (12,304 of them in one run), and
// a write cut short left part of a line.
TEST_F(TrackerDiskTest, AFailedWriteLeavesNoEmptyFileNorALineCutShort) {
    SmallDisk disk("1m");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string existing = (disk.Path() / "events_1.jsonl").string();
    const std::string whole = "{\"id\":\"kept\"}\n";
    analytics::files::AppendText(existing, whole);
    disk.Fill();
    // More than the page the file has started: part of it would fit.
    std::string line = "{\"pad\":\"" + std::string(9000, 'p') + "\"}\n";
    EXPECT_THROW(analytics::files::AppendText(existing, line), analytics::IoError);
    EXPECT_EQ(ReadText(existing), whole);
    const std::string fresh = (disk.Path() / "events_2.jsonl").string();
    EXPECT_THROW(analytics::files::AppendText(fresh, line), analytics::IoError);
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(TrackerDiskTest, OnAFullDiskEventsAreDroppedWithOneWarning) {
    SmallDisk disk("1m");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    EngineLogCapture log;
    analytics::AnalyticsLimits limits;
    limits.diskReserveBytes = 64 * 1024;  // the default is more than this whole disk
    Tracker tracker(disk.Path(), {}, limits);
    tracker.Init(std::make_shared<AnalyticsConfig>(3600, 0), std::nullopt, std::nullopt);
    Track(tracker, "first", 1);
    disk.Fill();
    Track(tracker, "refused", 30);
    EXPECT_EQ(EventFiles(disk.Path()).size(), 1u);
    EXPECT_EQ(log.Count("new events are dropped until there is room"), 1);
    fs::remove(disk.Path() / "filler");
    Track(tracker, "later", 1);
    EXPECT_EQ(log.Count("There is room on the disk again: "), 1);
    EXPECT_EQ(EventFiles(disk.Path()).size(), 2u);
}

// On a 3 MB disk the events once took the room the store's journal needed: the best score was
// reported but never stored. Events give way first.
TEST_F(TrackerDiskTest, EventsGiveWayToThePlayersProgress) {
    SmallDisk disk("16m");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    EngineLogCapture log;
    const fs::path store = disk.Path() / "prefs.sqlite";
    {
        engine::Prefs prefs(store);
        prefs.SetInt("Best", 607);
        prefs.Save();
        Tracker tracker(disk.Path());
        tracker.Init(std::make_shared<AnalyticsConfig>(3600), std::nullopt, std::nullopt);
        std::string data = "{\"pad\":\"" + std::string(16 * 1024, 'p') + "\"}";
        Track(tracker, "e", 1100, data);  // 18 MB of events for a disk of 16
        const std::string value(1024, 'v');
        for (int i = 0; i < 300; ++i)
            prefs.SetString("key_" + std::to_string(i), value);
        prefs.SetInt("Best", 796);
        prefs.Save();
    }
    engine::Prefs reopened(store);
    EXPECT_EQ(reopened.GetInt("Best"), 796);
    EXPECT_EQ(reopened.GetString("key_299").size(), 1024u);
    EXPECT_EQ(log.Count("kept for the player's progress: new events are dropped"), 1);
    EXPECT_FALSE(EventFiles(disk.Path()).empty());
}

}  // namespace
