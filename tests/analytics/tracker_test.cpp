#include "analytics/tracker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "analytics/analytics_config.h"
#include "analytics/analytics_log.h"
#include "analytics/analytics_test_support.h"
#include "engine/core/main_thread_queue.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"

namespace {

using namespace analytics_test;
using analytics::AnalyticsConfig;
using analytics::Tracker;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        lines.push_back(line);
    return lines;
}

// The engine's warnings and errors, which is where AnalyticsLog writes without a custom logger.
class EngineLogCapture {
public:
    EngineLogCapture() {
        id_ = engine::log::Subscribe(
            [this](engine::LogType, std::string_view message, std::string_view) {
                std::lock_guard lock(mutex_);
                lines_.emplace_back(message);
            });
    }
    ~EngineLogCapture() { engine::log::Unsubscribe(id_); }
    bool Contains(std::string_view text) const {
        std::lock_guard lock(mutex_);
        for (const std::string& l : lines_) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Every case runs twice: with the tracker's own threads, as on the desktop, and with none, as
// in a web page, where its appends and timer are steps of the main thread's queue; the test's
// waits then run those steps, as the page's frames do.
class TrackerTest : public testing::TestWithParam<bool> {
protected:
    TrackerTest() : gateway_([this](const std::string& body) { return Answer(body); }) {}

    void SetUp() override {
        analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::WARNING);
        engine::MainThreadQueue::Get().SetThreadless(Threadless());
    }
    void TearDown() override {
        tracker_.reset();
        RunMainThreadSteps();
        engine::MainThreadQueue::Get().SetThreadless(false);
        analytics::AnalyticsLog::SetCustomLogger(nullptr);
        analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::DISABLED);
    }

    bool Threadless() const { return GetParam(); }
    void RunMainThreadSteps() {
        if (Threadless()) engine::MainThreadQueue::Get().RunDue(std::chrono::seconds(1));
    }
    bool WaitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        return analytics_test::WaitUntil(
            [&] {
                RunMainThreadSteps();
                return condition();
            },
            timeout);
    }
    void Wait(std::future<void>& done) {
        WaitUntil(
            [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    }

    // A tracker whose timer never ticks during a test: passes run when the test says.
    Tracker& Start(std::optional<std::string> url = "", int maxEvents = 50,
                   std::string_view enabled = {}, int interval = 3600) {
        if (url && url->empty()) url = gateway_.Url();
        tracker_ = std::make_unique<Tracker>(data_.Path(), clock_.Function());
        tracker_->Api().SetEventLogger(sent_);
        tracker_->Init(std::make_shared<AnalyticsConfig>(interval, maxEvents, enabled),
                       std::nullopt, std::move(url));
        return *tracker_;
    }

    void Track(const std::string& name, std::optional<std::string> id = {}, int count = 1) {
        std::vector<std::future<void>> done;
        for (int i = 0; i < count; ++i) {
            std::optional<std::string> eventId = id;
            if (id && count > 1) *eventId += "-" + std::to_string(i);
            done.push_back(tracker_->TrackEvent(MakeEvent(name, eventId)));
        }
        for (auto& f : done)
            Wait(f);
    }

    fs::path Folder() const { return data_.Path() / "ZarnikAnalyticsSDK"; }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder()))
            names.insert(e.path().filename());
        return names;
    }
    std::string FileName(std::int64_t secondsFromStart) const {
        auto start =
            std::chrono::floor<std::chrono::seconds>(startTime_.time_since_epoch()).count();
        return "events_" + std::to_string(start + secondsFromStart) + ".jsonl";
    }
    void WaitFinished(int batches) {
        ASSERT_TRUE(WaitUntil([&] { return sent_->Finished() >= batches; }))
            << "finished " << sent_->Finished() << " of " << batches;
    }
    // The ids of every event the gateway received, in arrival order.
    std::vector<std::string> ReceivedIds() const {
        std::vector<std::string> ids;
        for (const auto& r : gateway_.Requests()) {
            size_t at = 0;
            while ((at = r.body.find("{\"id\":\"", at)) != std::string::npos) {
                at += 7;
                ids.push_back(r.body.substr(at, r.body.find('"', at) - at));
            }
        }
        return ids;
    }

    TestGateway::Answer Answer(const std::string& body) {
        std::function<TestGateway::Answer(const std::string&)> answer;
        {
            std::lock_guard lock(answerMutex_);
            answer = answer_;
        }
        return answer ? answer(body) : TestGateway::Answer{};
    }
    void SetAnswer(std::function<TestGateway::Answer(const std::string&)> answer) {
        std::lock_guard lock(answerMutex_);
        answer_ = std::move(answer);
    }

    TempFolder data_;
    ManualClock clock_;
    std::chrono::system_clock::time_point startTime_ = clock_.Now();
    std::shared_ptr<CountingEventLogger> sent_ = std::make_shared<CountingEventLogger>();
    std::mutex answerMutex_;
    std::function<TestGateway::Answer(const std::string&)> answer_;
    TestGateway gateway_;
    std::unique_ptr<Tracker> tracker_;
};

TEST_P(TrackerTest, AFileTakesTheMaximumPlusOneEvents) {
    Start();
    Track("app_open", "a", 51);
    EXPECT_EQ(Files(), std::set<std::string>{FileName(0)});
    EXPECT_EQ(Lines(ReadText(Folder() / FileName(0))).size(), 51u);
    Track("app_open", "b");
    EXPECT_EQ(Files(), (std::set<std::string>{FileName(0), FileName(1)}));
    EXPECT_EQ(Lines(ReadText(Folder() / FileName(1))).size(), 1u);
}

TEST_P(TrackerTest, EachLineIsTheEventJsonAndALineFeed) {
    Start();
    analytics::KelEvent e = MakeEvent("game_start", "x");
    std::string json = e.ToJson();
    std::future<void> appended = tracker_->TrackEvent(e);
    Wait(appended);
    EXPECT_EQ(ReadText(Folder() / FileName(0)), json + "\n");
}

TEST_P(TrackerTest, EventsOutsideANonEmptyEnabledListAreNotWritten) {
    Start("", 50, "app_open|game_start");
    Track("funnel");
    Track("App_Open");
    EXPECT_TRUE(Files().empty());
    Track("game_start");
    EXPECT_EQ(Files().size(), 1u);
}

TEST_P(TrackerTest, APassPostsEachFileAsAJsonArrayAndDeletesItWhenAccepted) {
    Start();
    Track("app_open", "e", 3);
    std::string lines = ReadText(Folder() / FileName(0));
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
    auto requests = gateway_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    auto l = Lines(lines);
    EXPECT_EQ(requests[0].body, "[" + l[0] + "," + l[1] + "," + l[2] + "]");
    EXPECT_EQ(requests[0].contentType, "application/json; charset=utf-8");
    EXPECT_EQ(sent_->SucceededEvents(), 3);
}

TEST_P(TrackerTest, OnlyAPassWithFilesNamesANewFile) {
    Start();
    tracker_->OnTimedEvent();  // no files: the current name stays
    Track("app_open", "a");
    EXPECT_EQ(Files(), std::set<std::string>{FileName(0)});
    SetAnswer([](const std::string&) { return TestGateway::Answer{500}; });
    tracker_->OnTimedEvent();  // renames before reading, even within the same second
    Track("app_open", "b");
    EXPECT_EQ(Files(), (std::set<std::string>{FileName(0), FileName(1)}));
    WaitFinished(1);
}

TEST_P(TrackerTest, AFailingFileIsRetriedAfterTheBackOffDelays) {
    SetAnswer([](const std::string&) { return TestGateway::Answer{500, "down"}; });
    Start();
    Track("app_open", "a");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    int sends = 1;
    for (int delay : {4, 8, 15, 30, 60, 90, 90, 90}) {
        clock_.Advance(std::chrono::seconds(delay - 1));
        tracker_->OnTimedEvent();  // too early: not sent
        clock_.Advance(std::chrono::seconds(1));
        tracker_->OnTimedEvent();
        WaitFinished(++sends);
        ASSERT_EQ(gateway_.RequestCount(), static_cast<size_t>(sends))
            << "after a delay of " << delay;
    }
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(sent_->Errors().back(), "down");
}

TEST_P(TrackerTest, AFileInFlightIsNotSentAgain) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    SetAnswer([released](const std::string& body) {
        if (body.find("\"slow\"") != std::string::npos) released.wait();
        return TestGateway::Answer{};
    });
    Start();
    Track("app_open", "slow");
    tracker_->OnTimedEvent();
    ASSERT_TRUE(WaitUntil([&] { return gateway_.RequestCount() == 1; }));
    tracker_->OnTimedEvent();  // the first file is in process
    Track("app_open", "next");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    release.set_value();
    WaitFinished(2);
    EXPECT_EQ(ReceivedIds(), (std::vector<std::string>{"slow", "next"}));
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
}

TEST_P(TrackerTest, StrayFilesAreSentAsEventFiles) {
    Start();
    WriteText(Folder() / "notes.txt", "{\"id\":\"s1\"}\n\n{\"id\":\"s2\"}\n");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_EQ(gateway_.Requests().at(0).body, R"([{"id":"s1"},{"id":"s2"}])");
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
}

TEST_P(TrackerTest, AnEmptyFileIsNeverSentNorDeleted) {
    Start();
    WriteText(Folder() / "events_1.jsonl", "");
    Track("app_open", "a");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    Track("app_open", "b");
    tracker_->OnTimedEvent();
    WaitFinished(2);
    EXPECT_EQ(gateway_.RequestCount(), 2u);
    EXPECT_TRUE(WaitUntil([&] { return Files() == std::set<std::string>{"events_1.jsonl"}; }));
}

TEST_P(TrackerTest, OnlyA2xxStatusDeletesTheFile) {
    struct Case {
        int status;
        bool deleted;
    };
    std::atomic<int> status{200};
    SetAnswer([&](const std::string&) {
        return TestGateway::Answer{status.load(), "{\"error\":\"the body does not matter\"}"};
    });
    Start();
    int batches = 0;
    for (const Case& c : {Case{200, true}, Case{201, true}, Case{299, true}, Case{204, true},
                          Case{302, false}, Case{400, false}, Case{404, false}, Case{503, false}}) {
        status = c.status;
        Track("app_open", "s" + std::to_string(c.status));
        std::string name = *Files().rbegin();
        tracker_->OnTimedEvent();
        WaitFinished(++batches);
        if (c.deleted) {
            EXPECT_TRUE(WaitUntil([&] { return !Files().contains(name); })) << c.status;
        } else {
            EXPECT_TRUE(Files().contains(name)) << c.status;
        }
    }
}

TEST_P(TrackerTest, FailuresAreLoggedAsWarningsWithoutEventContent) {
    EngineLogCapture log;
    SetAnswer([](const std::string&) { return TestGateway::Answer{500}; });
    Start();
    Track("app_open", "secret-id");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_TRUE(log.Contains(
        " - AnalyticsLog/Analytics - Sender: Error when sending events: InternalServerError "
        "Internal Server Error"));
    EXPECT_FALSE(log.Contains("secret-id"));
}

TEST_P(TrackerTest, OverlappingPassesClaimEachFileOnce) {
    Start("", 0);  // one event a file: 0 + 1
    Track("app_open", "f", 40);
    ASSERT_EQ(Files().size(), 40u);
    std::vector<std::thread> passes;
    for (int i = 0; i < 4; ++i)
        passes.emplace_back([&] { tracker_->OnTimedEvent(); });
    for (auto& t : passes)
        t.join();
    WaitFinished(40);
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
    auto ids = ReceivedIds();
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 40u);
}

// With names of one-second resolution, the name taken by a pass would equal the listed file's
// in the same second; events appended after the read would be deleted with that file.
TEST_P(TrackerTest, ANameTakenInTheSameSecondNeverReusesAListedFile) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    SetAnswer([released](const std::string& body) {
        if (body.find("\"first\"") != std::string::npos) released.wait();
        return TestGateway::Answer{};
    });
    Start();
    Track("app_open", "first");
    tracker_->OnTimedEvent();
    ASSERT_TRUE(WaitUntil([&] { return gateway_.RequestCount() == 1; }));
    Track("app_open", "second");  // the clock has not moved
    release.set_value();
    WaitFinished(1);
    EXPECT_TRUE(WaitUntil([&] { return Files() == std::set<std::string>{FileName(1)}; }));
    tracker_->OnTimedEvent();
    WaitFinished(2);
    EXPECT_EQ(ReceivedIds(), (std::vector<std::string>{"first", "second"}));
}

TEST_P(TrackerTest, ANewNameSkipsFilesLeftByAnEarlierRun) {
    fs::create_directories(Folder());
    WriteText(Folder() / FileName(0), "{\"id\":\"old\"}\n");
    Start();
    Track("app_open", "new");
    EXPECT_EQ(ReadText(Folder() / FileName(0)), "{\"id\":\"old\"}\n");
    EXPECT_EQ(Lines(ReadText(Folder() / FileName(1))).size(), 1u);
}

TEST_P(TrackerTest, ALineCutShortIsLeftOutAndTheRestOfItsFileIsSent) {
    EngineLogCapture log;
    fs::create_directories(Folder());
    WriteText(Folder() / "events_5.jsonl", "{\"id\":\"whole\"}\n{\"id\":\"cut\",\"na");
    Start();
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_EQ(gateway_.Requests().at(0).body, R"([{"id":"whole"}])");
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
    EXPECT_TRUE(log.Contains("Left out 1 line(s) of 'events_5.jsonl' that are not whole events"));
}

TEST_P(TrackerTest, ARejectedFileDoesNotHoldBackTheOthers) {
    SetAnswer([](const std::string& body) {
        return TestGateway::Answer{body.find("poison") != std::string::npos ? 400 : 200};
    });
    Start("", 0);
    Track("app_open", "ok-1");
    Track("app_open", "poison");
    Track("app_open", "ok-2");
    tracker_->OnTimedEvent();
    WaitFinished(3);
    EXPECT_EQ(sent_->Succeeded(), 2);
    EXPECT_TRUE(WaitUntil([&] { return Files().size() == 1; }));
    Track("app_open", "ok-3");  // the rejected file waits for its delay; new events go out
    tracker_->OnTimedEvent();
    WaitFinished(4);
    EXPECT_EQ(sent_->Succeeded(), 3);
    EXPECT_TRUE(WaitUntil([&] { return Files().size() == 1; }));
}

TEST_P(TrackerTest, WithoutAGatewayEventsWaitOnDiskForARunThatHasOne) {
    Start(std::nullopt);
    Track("app_open", "w", 3);
    tracker_->OnTimedEvent();
    EXPECT_EQ(Files(), std::set<std::string>{FileName(0)});
    tracker_.reset();
    Start();
    tracker_->OnTimedEvent();
    WaitFinished(1);
    auto ids = ReceivedIds();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()),
              (std::set<std::string>{"w-0", "w-1", "w-2"}));
}

TEST_P(TrackerTest, ADeletedFolderIsReportedAndMadeAgainForNewEvents) {
    auto logger = std::make_shared<CapturingLogger>();
    analytics::AnalyticsLog::SetCustomLogger(logger);
    Start();
    Track("app_open", "lost");
    fs::remove_all(Folder());
    tracker_->OnTimedEvent();
    EXPECT_TRUE(logger->LoggedContains("Analytics - Tracker: Could not list"));
    EXPECT_EQ(logger->Reported().size(), 1u);
    Track("app_open", "kept");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_EQ(ReceivedIds(), std::vector<std::string>{"kept"});
}

TEST_P(TrackerTest, AFolderPathThatIsAFileLogsEveryFailureAndNeverThrows) {
    auto logger = std::make_shared<CapturingLogger>();
    analytics::AnalyticsLog::SetCustomLogger(logger);
    WriteText(Folder(), "not a folder");
    Start();
    Track("app_open", "a");
    tracker_->OnTimedEvent();
    EXPECT_TRUE(logger->LoggedContains("Could not create"));
    EXPECT_TRUE(logger->LoggedContains("Could not open"));
    EXPECT_TRUE(logger->LoggedContains("Could not list"));
    EXPECT_EQ(gateway_.RequestCount(), 0u);
}

TEST_P(TrackerTest, AFolderWithoutPermissionsIsLoggedAndNothingCrashes) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    auto logger = std::make_shared<CapturingLogger>();
    analytics::AnalyticsLog::SetCustomLogger(logger);
    Start("", 0);  // every event takes a new file, which the folder refuses
    Track("app_open", "a");
    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
    Track("app_open", "refused");
    EXPECT_TRUE(logger->LoggedContains("Permission denied"));
    tracker_->OnTimedEvent();  // accepted, but the file cannot be deleted
    WaitFinished(1);
    tracker_->OnTimedEvent();  // not sent again
    fs::permissions(Folder(), fs::perms::owner_exec);
    tracker_->OnTimedEvent();
    EXPECT_TRUE(
        logger->LoggedContains("The user doesn't have access to " + (Folder().string() + "/")));
    fs::permissions(Folder(), fs::perms::owner_all);
    tracker_->OnTimedEvent();  // the delete is tried again
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
    EXPECT_EQ(ReceivedIds(), std::vector<std::string>{"a"});
}

TEST_P(TrackerTest, AHangingOrClosingGatewayKeepsTheFileForARetry) {
    struct Case {
        TestGateway::Answer answer;
    };
    for (const Case& c : {Case{{200, "", false, true}}, Case{{200, "", true, false}}}) {
        SetAnswer([&](const std::string&) { return c.answer; });
        Start();
        tracker_->Api().SetHttpClient(std::make_shared<engine::net::HttpClient>(
            engine::net::HttpClientOptions{std::chrono::milliseconds(300), ""}));
        Track("app_open", "a");
        tracker_->OnTimedEvent();
        WaitFinished(1);
        EXPECT_EQ(sent_->Failed(), 1);
        EXPECT_FALSE(sent_->Errors().at(0).empty());
        EXPECT_EQ(Files().size(), 1u);
        SetAnswer({});
        clock_.Advance(std::chrono::seconds(4));
        tracker_->OnTimedEvent();
        WaitFinished(2);
        EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
        tracker_.reset();
        sent_ = std::make_shared<CountingEventLogger>();
    }
}

TEST_P(TrackerTest, TheTimerSendsWithoutBeingAsked) {
    tracker_ = std::make_unique<Tracker>(data_.Path());
    tracker_->Api().SetEventLogger(sent_);
    tracker_->Init(std::make_shared<AnalyticsConfig>(1), std::nullopt, gateway_.Url());
    Track("app_open", "timed");
    WaitFinished(1);
    EXPECT_EQ(ReceivedIds(), std::vector<std::string>{"timed"});
}

TEST_P(TrackerTest, ANonPositiveIntervalRecordsEventsAndStartsNoTimer) {
    EngineLogCapture log;
    analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::ERROR);
    Start("", 50, {}, 0);
    EXPECT_TRUE(log.Contains("The sender wait interval is 0 seconds"));
    Track("app_open", "a");
    tracker_->Stop();
    tracker_->Start();
    tracker_->OnTimedEvent();
    WaitFinished(1);
}

INSTANTIATE_TEST_SUITE_P(Tracker, TrackerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "MainThreadSteps" : "Threads";
                         });

}  // namespace
