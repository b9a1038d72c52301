/*
 * Runs the analytics manager on a real preferences file and tracker in a temporary folder, and
 * judges it mostly by the text of the event lines that reach the disk. The fixture opens store,
 * tracker and manager together but leaves Init to the tests, because events can queue up and
 * global parameters can be added before it. Calling Open again stands for a restart, so only what
 * reached the files carries over. Lines waits for the tracker's output before a test reads it.
 */
#include "analytics/zarnik_analytics_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analytics/analytics_config.h"
#include "analytics/analytics_test_support.h"
#include "analytics/tracker.h"
#include "engine/prefs/prefs.h"

namespace {

using namespace analytics_test;
using analytics::Dictionary;
using analytics::KelEventName;
using analytics::Tracker;
using analytics::ZarnikAnalyticsManager;

class ManagerTest : public testing::Test {
protected:
    ManagerTest() { Open(); }

    // A new run of the application: a fresh store, tracker and manager over the same files.
    void Open() {
        // The manager was built from references to the other two, so it goes first. All three are
        // gone before any is rebuilt, since plain assignment would construct the new object while
        // the old one was still alive on the same files.
        manager_.reset();
        tracker_.reset();
        prefs_.reset();
        prefs_ = std::make_unique<engine::Prefs>(data_.Path() / "prefs.db");
        tracker_ = std::make_unique<Tracker>(data_.Path());
        manager_ = std::make_unique<ZarnikAnalyticsManager>(*prefs_, *tracker_);
    }
    void Init() {
        manager_->Init(std::make_shared<analytics::AnalyticsConfig>(3600), std::nullopt,
                       std::nullopt, parameters_, [this] { ++newEvents_; });
    }
    // Every line of every event file, once count lines have been written.
    std::vector<std::string> Lines(size_t count) {
        std::vector<std::string> lines;
        // The condition can run many times, so each try starts from an empty list and no line is
        // counted twice. A missing folder means not yet, not an error. The count is a minimum, and
        // a timeout records a failure but still returns what was read.
        EXPECT_TRUE(WaitUntil([&] {
            lines.clear();
            fs::path folder = data_.Path() / "ZarnikAnalyticsSDK";
            if (!fs::exists(folder)) return false;
            for (const auto& f : fs::directory_iterator(folder)) {
                std::ifstream in(f.path());
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
            }
            return lines.size() >= count;
        })) << "lines "
            << lines.size() << " of " << count;
        return lines;
    }
    static bool Has(const std::string& line, std::string_view part) {
        return line.find(part) != std::string::npos;
    }

    // Members are destroyed in reverse order, so the manager, tracker and store go before the
    // folder they work in and before the counter that the Init callback writes to.
    TempFolder data_;
    std::shared_ptr<TestParameters> parameters_ = std::make_shared<TestParameters>();
    int newEvents_ = 0;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<Tracker> tracker_;
    std::unique_ptr<ZarnikAnalyticsManager> manager_;
};

TEST_F(ManagerTest, EventsBeforeInitAreReplayedAtInit) {
    manager_->TrackEvent(KelEventName::app_install);
    manager_->TrackCustomEvent("hoop_passed", Dictionary{{"hoop", 3}});
    manager_->TrackEvent(KelEventName::rv_shown, std::nullopt, std::nullopt, std::nullopt, "rv-1");
    ASSERT_EQ(manager_->QueuedEvents().size(), 3u);
    EXPECT_EQ(manager_->QueuedEvents()[1].EventName, "hoop_passed");
    EXPECT_EQ(manager_->QueuedEvents()[1].EventCustomVariablesJson,
              R"({"c0_key":"hoop","c0_val":"3"})");
    EXPECT_FALSE(fs::exists(data_.Path() / "ZarnikAnalyticsSDK"));
    Init();
    EXPECT_EQ(newEvents_, 3);
    EXPECT_TRUE(manager_->QueuedEvents().empty());
    auto lines = Lines(3);
    // Matched by content, not position, so the order in which files and lines are read does not
    // matter.
    std::set<std::string> kinds;
    for (const std::string& l : lines) {
        if (Has(l, R"("name":"app_install","type":"app")")) kinds.insert("install");
        if (Has(l, R"("name":"hoop_passed","type":"custom")")) kinds.insert("custom");
        if (Has(l, R"({"id":"rv-1","name":"rv_shown","type":"impression")")) kinds.insert("rv");
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"install", "custom", "rv"}));
}

TEST_F(ManagerTest, CustomVariablesAreAlsoContextVariables) {
    Init();
    manager_->TrackCustomEvent("level_won", Dictionary{{"level_name", "forest"}});
    EXPECT_TRUE(Lines(1)[0].ends_with(
        R"("cvars":{"c0_key":"level_name","c0_val":"forest"},"context":{"level_name":"forest"}})"));
}

// Keys that differ only in case are one member of the line once lower-cased.
TEST_F(ManagerTest, ContextKeysThatDifferInCaseAreOneMember) {
    Init();
    manager_->TrackCustomEvent("x", std::nullopt, std::nullopt, std::nullopt,
                               Dictionary{{"Level", 1}, {"level", 2}});
    manager_->TrackCustomEvent("y", Dictionary{{"Level", 1}}, std::nullopt, std::nullopt,
                               Dictionary{{"level", 9}});
    manager_->GetGlobalContext().Add("LEVEL", "7", false);
    manager_->TrackCustomEvent("z", std::nullopt, std::nullopt, std::nullopt,
                               Dictionary{{"level", 9}});
    auto lines = Lines(3);
    EXPECT_TRUE(lines[0].ends_with(R"("context":{"level":2}})")) << lines[0];
    // The context keeps its own value over a custom variable and a global parameter.
    EXPECT_TRUE(lines[1].ends_with(R"("context":{"level":9}})")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with(R"("context":{"level":9}})")) << lines[2];
}

TEST_F(ManagerTest, ContextKeepsItsOwnValueOverACustomVariable) {
    Init();
    manager_->TrackCustomEvent("x", Dictionary{{"a", 1}, {"b", 2}}, std::nullopt, std::nullopt,
                               Dictionary{{"b", 9}});
    // The caller's b comes first with 9, the custom value 2 is dropped, and a is appended because
    // the context lacked it.
    EXPECT_TRUE(Lines(1)[0].ends_with(R"("context":{"b":9,"a":1}})"));
}

TEST_F(ManagerTest, JsonDataFormKeepsCustomVariablesOutOfTheContext) {
    Init();
    manager_->TrackEvent(KelEventName::game_start, std::string(R"({"level":"2"})"), std::nullopt,
                         Dictionary{{"level_name", "forest"}});
    // The line closes right after cvars, so there is no context member, unlike for a custom event
    // with the same variable.
    EXPECT_TRUE(Lines(1)[0].ends_with(
        R"("data":{"level":"2"},"cvars":{"c0_key":"level_name","c0_val":"forest"}})"));
}

TEST_F(ManagerTest, DataDictionaryBecomesTheDataObject) {
    Init();
    // Value types survive: the string "3" keeps its quotes and 12 stays a number. 0.5 is exact in
    // binary, so its text has no stray digits.
    manager_->TrackEvent(KelEventName::game_finish,
                         Dictionary{{"level", "3"}, {"score", 12}, {"completion", 0.5f}});
    EXPECT_TRUE(Lines(1)[0].ends_with(R"("data":{"level":"3","score":12,"completion":0.5}})"));
}

TEST_F(ManagerTest, CachedGlobalParametersSurviveARestart) {
    // The last argument chooses whether the value is also stored. Only cohort comes back after
    // Open; run_only lived in the old manager alone.
    manager_->GetGlobalContext().Add("cohort", "b", true);
    manager_->GetGlobalContext().Add("run_only", "x", false);
    Open();
    Init();
    manager_->TrackCustomEvent("after_restart");
    EXPECT_TRUE(Lines(1)[0].ends_with(R"(,"context":{"cohort":"b"}})"));
}

TEST_F(ManagerTest, AGlobalParameterNeverReplacesTheCallersContextValue) {
    manager_->GetGlobalContext().Add("cohort", "global", false);
    Init();
    manager_->TrackEvent("x", std::nullopt, std::nullopt, std::nullopt,
                         Dictionary{{"cohort", "mine"}});
    EXPECT_TRUE(Lines(1)[0].ends_with(R"(,"context":{"cohort":"mine"}})"));
}

TEST_F(ManagerTest, TheCachedKeyListGrowsWithEveryAddOfTheSameKey) {
    // Each pass adds the key to the list loaded from the previous run without looking for it
    // there, so the list holds one, two, then three entries. The value has a single entry of its
    // own, and loading the repeated key still yields one parameter.
    for (int run = 0; run < 3; ++run) {
        manager_->GetGlobalContext().Add("cohort", "b", true);
        Open();
    }
    EXPECT_EQ(prefs_->GetString("GlobalContext_CachedParameters"),
              R"({"keys":["cohort","cohort","cohort"]})");
    EXPECT_EQ(prefs_->GetString("GlobalContext_CachedParameters_Key_cohort"), "b");
    const auto& parameters = manager_->GetGlobalContext().GetParameters();
    ASSERT_EQ(parameters.Size(), 1u);
    EXPECT_EQ(*parameters.Find("cohort"), "b");
}

TEST_F(ManagerTest, DeletingCachedValuesKeepsTheLiveOnes) {
    manager_->GetGlobalContext().Add("cohort", "b", true);
    manager_->GetGlobalContext().DeleteAllCachedValues();
    EXPECT_FALSE(prefs_->HasKey("GlobalContext_CachedParameters"));
    EXPECT_FALSE(prefs_->HasKey("GlobalContext_CachedParameters_Key_cohort"));
    EXPECT_EQ(manager_->GetGlobalContext().GetParameters().Size(), 1u);
    Open();
    EXPECT_TRUE(manager_->GetGlobalContext().GetParameters().Empty());
}

TEST_F(ManagerTest, AStoredKeyListThatIsNotJsonReadsAsEmpty) {
    prefs_->SetString("GlobalContext_CachedParameters", "garbage");
    // A value is found only through the key list, so this one stays unread when the list cannot be
    // parsed.
    prefs_->SetString("GlobalContext_CachedParameters_Key_a", "1");
    prefs_->Save();
    Open();
    EXPECT_TRUE(manager_->GetGlobalContext().GetParameters().Empty());
}

TEST_F(ManagerTest, ASecondInitIsIgnored) {
    Init();
    auto other = std::make_shared<TestParameters>();
    other->userId = "someone else";
    // Differs from the first call in config, parameters and callback. The line must still carry
    // the first user id, and the counter must still rise through the first callback.
    manager_->Init(std::make_shared<analytics::AnalyticsConfig>(), std::nullopt, std::nullopt,
                   other, {});
    manager_->TrackEvent(KelEventName::app_open);
    EXPECT_TRUE(Has(Lines(1)[0], R"("user_id":"u-7")"));
    EXPECT_EQ(newEvents_, 1);
}

}  // namespace
