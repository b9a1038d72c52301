/*
 * Runs a Tracker against a temporary folder and a local test gateway, and checks which event files
 * exist, what the gateway received and what was logged. Events go in through Track, which returns
 * after waiting for their appends; a direct call of OnTimedEvent then makes one pass that posts
 * the waiting files. The event logger counts finished batches, and the tests wait on that running
 * count before they look at results, then wait again for a file to disappear where it should. Time
 * comes from a manual clock in nearly all cases, so retry delays pass only when a test advances
 * it. Limits and answers are fixture members: limits must be set before Start, while answers can
 * change at any moment.
 */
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

// Binary mode keeps the bytes exactly as given, and truncation replaces what the file held. The
// folder must exist already, as a stream does not create one.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A final line feed adds no empty line: "a\nb\n" gives two entries. The number of lines in a
// complete event file is therefore its number of events.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        lines.push_back(line);
    return lines;
}

// Every case runs twice: with the tracker's own threads, as on the desktop, and with none, as
// in a web page, where its appends and timer are steps of the main thread's queue; the test's
// waits then run those steps, as the page's frames do.
class TrackerTest : public testing::TestWithParam<bool> {
protected:
    // The gateway always calls the fixture's Answer, which looks up the current answer for each
    // request, so SetAnswer works without restarting the gateway.
    TrackerTest() : gateway_([this](const std::string& body) { return Answer(body); }) {}

    void SetUp() override {
        analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::WARNING);
        engine::MainThreadQueue::Get().SetThreadless(Threadless());
    }
    void TearDown() override {
        // The tracker goes first, so that the steps it left in the queue run while the queue is
        // still in this case's mode. The logger and level are global and are put back for the next
        // test.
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
        // The queue's steps run before each check. With no tracker threads nothing else would run
        // them, and a condition that depends on an append or a send would never come true.
        return analytics_test::WaitUntil(
            [&] {
                RunMainThreadSteps();
                return condition();
            },
            timeout);
    }
    void Wait(std::future<void>& done) {
        // Asking with a zero timeout only polls. A blocking wait would stop this thread, which in
        // the threadless case is the one that must complete the append.
        WaitUntil(
            [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    }

    // A tracker whose timer never ticks during a test: passes run when the test says.
    Tracker& Start(std::optional<std::string> url = "", int maxEvents = 50,
                   std::string_view enabled = {}, int interval = 3600) {
        // An empty url stands for the test gateway, while nullopt is passed on and means a run
        // with no gateway. The new tracker is built before the assignment destroys the old one, so
        // a test that starts a second run resets tracker_ first.
        if (url && url->empty()) url = gateway_.Url();
        tracker_ = std::make_unique<Tracker>(data_.Path(), clock_.Function(), limits_);
        tracker_->Api().SetEventLogger(sent_);
        tracker_->Init(std::make_shared<AnalyticsConfig>(interval, maxEvents, enabled),
                       std::nullopt, std::move(url));
        return *tracker_;
    }

    // With a count above 1 the ids are numbered from 0: "e" and 3 give e-0, e-1 and e-2, while a
    // single event keeps its id bare. All events are handed over before the first wait, so they
    // reach the tracker as a burst.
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
    // The set sorts by text, so for timestamps with the same number of digits the last name is the
    // newest file.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder()))
            names.insert(e.path().filename());
        return names;
    }
    std::string FileName(std::int64_t secondsFromStart) const {
        // Names count from the second in which the fixture's clock began. A start at second 1000
        // makes FileName(1) events_1001.jsonl. With the clock standing still, that is the name
        // taken when events_1000.jsonl cannot be used.
        auto start =
            std::chrono::floor<std::chrono::seconds>(startTime_.time_since_epoch()).count();
        return "events_" + std::to_string(start + secondsFromStart) + ".jsonl";
    }
    // The number is a total since sent_ was made, failed batches included, so successive waits in
    // one test pass growing totals. On a timeout the ASSERT returns from this helper alone; the
    // calling test goes on.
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
                // The searched text is 7 characters long, so this lands on the first character of
                // the id and also moves the search forward. It relies on the id being the first
                // key of each event.
                at += 7;
                ids.push_back(r.body.substr(at, r.body.find('"', at) - at));
            }
        }
        return ids;
    }

    TestGateway::Answer Answer(const std::string& body) {
        std::function<TestGateway::Answer(const std::string&)> answer;
        {
            // The function is copied under the lock and called after it is released. Several tests
            // install answers that block until released; holding the mutex meanwhile would stall
            // the other requests and SetAnswer.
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
    analytics::AnalyticsLimits limits_;
    ManualClock clock_;
    // Read from clock_, which must therefore be declared above it.
    std::chrono::system_clock::time_point startTime_ = clock_.Now();
    std::shared_ptr<CountingEventLogger> sent_ = std::make_shared<CountingEventLogger>();
    std::mutex answerMutex_;
    std::function<TestGateway::Answer(const std::string&)> answer_;
    // Declared after the mutex and the answer it uses, so both exist before the first request and
    // outlive the last one.
    TestGateway gateway_;
    std::unique_ptr<Tracker> tracker_;
};

// A maximum of 50 lets 51 events into the first file. The 52nd opens a file named one second
// later, although the clock has not moved.
TEST_P(TrackerTest, AFileTakesTheMaximumPlusOneEvents) {
    Start();
    Track("app_open", "a", 51);
    EXPECT_EQ(Files(), std::set<std::string>{FileName(0)});
    EXPECT_EQ(Lines(ReadText(Folder() / FileName(0))).size(), 51u);
    Track("app_open", "b");
    EXPECT_EQ(Files(), (std::set<std::string>{FileName(0), FileName(1)}));
    EXPECT_EQ(Lines(ReadText(Folder() / FileName(1))).size(), 1u);
}

// Events tracked in a burst are written together, file by file: none lost or repeated, in
// order, and each file still takes the maximum plus one.
TEST_P(TrackerTest, ABurstAcrossSeveralFilesKeepsEveryEventOnceInOrder) {
    Start();
    Track("app_open", "e", 130);
    EXPECT_EQ(Files(), (std::set<std::string>{FileName(0), FileName(1), FileName(2)}));
    std::vector<std::string> ids;
    for (int file = 0; file < 3; ++file) {
        std::vector<std::string> lines = Lines(ReadText(Folder() / FileName(file)));
        // 130 events split as 51 + 51 + 28.
        EXPECT_EQ(lines.size(), file < 2 ? 51u : 28u) << "file " << file;
        for (const std::string& line : lines) {
            size_t at = line.find("{\"id\":\"") + 7;
            ids.push_back(line.substr(at, line.find('"', at) - at));
        }
    }
    ASSERT_EQ(ids.size(), 130u);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], "e-" + std::to_string(i));
}

// The expected text is taken from the event before it is tracked, and the whole file is compared,
// so an extra byte anywhere fails the test.
TEST_P(TrackerTest, EachLineIsTheEventJsonAndALineFeed) {
    Start();
    analytics::KelEvent e = MakeEvent("game_start", "x");
    std::string json = e.ToJson();
    std::future<void> appended = tracker_->TrackEvent(e);
    Wait(appended);
    EXPECT_EQ(ReadText(Folder() / FileName(0)), json + "\n");
}

// Names in the list are separated by '|' and must match exactly: App_Open differs from app_open in
// case and is not written.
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
    // The lines are read before the pass, because the file is gone once the batch is accepted.
    std::string lines = ReadText(Folder() / FileName(0));
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
    auto requests = gateway_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    auto l = Lines(lines);
    // The body is the file's own lines with the line feeds replaced by commas, inside brackets;
    // the events are not written anew.
    EXPECT_EQ(requests[0].body, "[" + l[0] + "," + l[1] + "," + l[2] + "]");
    EXPECT_EQ(requests[0].contentType, "application/json; charset=utf-8");
    EXPECT_EQ(sent_->SucceededEvents(), 3);
}

TEST_P(TrackerTest, OnlyAPassWithFilesNamesANewFile) {
    Start();
    tracker_->OnTimedEvent();  // no files: the current name stays
    Track("app_open", "a");
    EXPECT_EQ(Files(), std::set<std::string>{FileName(0)});
    // A refused batch leaves its file in place, so the check below sees both the old name and the
    // new one.
    SetAnswer([](const std::string&) { return TestGateway::Answer{500}; });
    tracker_->OnTimedEvent();  // renames before reading, even within the same second
    Track("app_open", "b");
    EXPECT_EQ(Files(), (std::set<std::string>{FileName(0), FileName(1)}));
    WaitFinished(1);
}

// After the first failure a pass at 3 s must send nothing and one at 4 s must send; the next delay
// of 8 s is tried at 7 and 8 s, and so on. The repeated 90 shows that the delay stops growing. An
// early send would make the request count exceed sends, which stops the test.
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
    // The error handed to the event logger is the body of the gateway's reply.
    EXPECT_EQ(sent_->Errors().back(), "down");
}

TEST_P(TrackerTest, AFileInFlightIsNotSentAgain) {
    // The answer for "slow" blocks on this future until the test releases it. The lambda holds its
    // own copy, and a promise destroyed by an early return also makes the future ready, so the
    // gateway is not left waiting.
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
    // The first batch to finish is "next", since "slow" is still held. The file in flight thus
    // neither blocks later files nor goes out twice.
    WaitFinished(1);
    release.set_value();
    WaitFinished(2);
    EXPECT_EQ(ReceivedIds(), (std::vector<std::string>{"slow", "next"}));
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
}

// Whatever else lands in the folder is neither posted nor deleted: only the tracker's own names
// are read.
TEST_P(TrackerTest, OnlyFilesNamedAsTheTrackerNamesThemAreRead) {
    Start();
    const std::string content = "{\"id\":\"stray\"}\n";
    // Each name misses the tracker's pattern in some way: no digits, a leading zero, a sign, a
    // space, another extension, a different case, something before or after. The last number has
    // 20 digits and is too large for 64 bits. The content is a valid event, so a name read by
    // mistake would show up at the gateway.
    const std::vector<std::string> foreign = {
        "notes.txt",        ".hidden",
        "events_abc.jsonl", "events_.jsonl",
        "events_12.json",   "events_012.jsonl",
        "Events_12.jsonl",  "events_12.jsonl.bak",
        "xevents_12.jsonl", "events_-12.jsonl",
        "events_1 2.jsonl", "events_99999999999999999999.jsonl",
    };
    for (const std::string& name : foreign)
        WriteText(Folder() / name, content);
    WriteText(Folder() / "events_12.jsonl", "{\"id\":\"ours\"}\n");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    // A second pass, with the one real file already sent, must leave the foreign files alone as
    // well.
    tracker_->OnTimedEvent();
    EXPECT_EQ(ReceivedIds(), std::vector<std::string>{"ours"});
    EXPECT_TRUE(WaitUntil([&] { return !Files().contains("events_12.jsonl"); }));
    EXPECT_EQ(Files(), std::set<std::string>(foreign.begin(), foreign.end()));
    for (const std::string& name : foreign)
        EXPECT_EQ(ReadText(Folder() / name), content) << name;
}

TEST_P(TrackerTest, AFolderOfForeignFilesKeepsTheCurrentName) {
    Start();
    // A file the tracker does not recognise does not count as a waiting file, so the pass takes no
    // new name and the next event still goes to FileName(0).
    WriteText(Folder() / "notes.txt", "{\"id\":\"stray\"}\n");
    tracker_->OnTimedEvent();
    Track("app_open", "a");
    EXPECT_TRUE(Files().contains(FileName(0)));
    EXPECT_EQ(gateway_.RequestCount(), 0u);
}

// A file without one whole event used to be read, warned about and kept at every start.
TEST_P(TrackerTest, AFileWithNoWholeEventIsSetAsideOnce) {
    EngineLogCapture log;
    // Start has not run yet, so the test makes the folder itself.
    fs::create_directories(Folder());
    // Three lines, none of them a whole event: plain text, an object cut off in the middle and
    // binary bytes. The warning below reports that same count.
    const std::string damaged = "not an event\n{\"id\":\"cut\",\"na\n\x89PNG\n";
    WriteText(Folder() / "events_9.jsonl", damaged);
    Start();
    Track("app_open", "fine");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_EQ(ReceivedIds(), std::vector<std::string>{"fine"});
    EXPECT_TRUE(
        WaitUntil([&] { return Files() == std::set<std::string>{"events_9.jsonl.unsendable"}; }));
    EXPECT_EQ(ReadText(Folder() / "events_9.jsonl.unsendable"), damaged);
    // The file may wait for the other one's send: the warning comes just after the rename.
    EXPECT_TRUE(WaitUntil([&] {
        return log.Count(
                   "'events_9.jsonl' is not sent: none of its 3 line(s) is a whole event; "
                   "it is kept as 'events_9.jsonl.unsendable' and not read again") == 1;
    }));
    // The first run must be over before the second starts on the same folder. The new name no
    // longer matches the tracker's pattern, so the later pass neither sends nor warns: both counts
    // stay at 1.
    tracker_.reset();
    Start();  // a later run
    tracker_->OnTimedEvent();
    EXPECT_EQ(log.Count("events_9"), 1);
    EXPECT_EQ(gateway_.RequestCount(), 1u);
}

// An 8 GB file was once read whole into memory. A sparse file costs no disk.
TEST_P(TrackerTest, AFileLargerThanTheCapIsSetAsideUnread) {
    EngineLogCapture log;
    fs::create_directories(Folder());
    // 32 MiB is 33,554,432 bytes, eight times the 4,194,304 that the warning names as the limit.
    const std::uintmax_t size = 32u << 20;  // past the file cap, within the folder's
    WriteText(Folder() / "events_7.jsonl", "");
    fs::resize_file(Folder() / "events_7.jsonl", size);
    Start();
    Track("app_open", "fine");
    tracker_->OnTimedEvent();
    WaitFinished(1);
    EXPECT_EQ(ReceivedIds(), std::vector<std::string>{"fine"});
    EXPECT_TRUE(
        WaitUntil([&] { return Files() == std::set<std::string>{"events_7.jsonl.unsendable"}; }));
    // The size is unchanged: the file was renamed, not cut or rewritten.
    EXPECT_EQ(fs::file_size(Folder() / "events_7.jsonl.unsendable"), size);
    EXPECT_TRUE(WaitUntil([&] {
        return log.Count(
                   "'events_7.jsonl' is not sent: it is larger than the limit of 4194304 bytes") ==
               1;
    }));
}

// The empty file has the lowest number and so comes first in age, yet both passes send just the
// file with an event: two requests for "a" and "b", and events_1.jsonl stays.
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
    // Atomic, because the gateway reads it while handling a request and the test changes it
    // between rounds.
    std::atomic<int> status{200};
    SetAnswer([&](const std::string&) {
        return TestGateway::Answer{status.load(), "{\"error\":\"the body does not matter\"}"};
    });
    Start();
    int batches = 0;
    // 200 and 299 are the ends of the accepted range. The clock stands still, so a file refused in
    // an earlier round is not due again, and each round finishes exactly one batch.
    for (const Case& c : {Case{200, true}, Case{201, true}, Case{299, true}, Case{204, true},
                          Case{302, false}, Case{400, false}, Case{404, false}, Case{503, false}}) {
        status = c.status;
        Track("app_open", "s" + std::to_string(c.status));
        // The newest name belongs to this round's event; files kept from refused rounds are older.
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

// The warning carries the name of the status and its standard phrase. The id of the event that
// failed must not appear in the log.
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
    // Four threads run passes over the same 40 files at once. A file claimed by two of them would
    // arrive twice, which the size of the id list shows; a file claimed by none would keep the
    // count of finished batches below 40.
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
    // At this point the first file has been read and posted but not accepted, which is when an
    // event added to it would disappear with it.
    ASSERT_TRUE(WaitUntil([&] { return gateway_.RequestCount() == 1; }));
    Track("app_open", "second");  // the clock has not moved
    release.set_value();
    WaitFinished(1);
    // Accepting the first batch deletes its file alone. The second event is in FileName(1), which
    // the next pass sends.
    EXPECT_TRUE(WaitUntil([&] { return Files() == std::set<std::string>{FileName(1)}; }));
    tracker_->OnTimedEvent();
    WaitFinished(2);
    EXPECT_EQ(ReceivedIds(), (std::vector<std::string>{"first", "second"}));
}

// The name the new run would take first is already in use. The old file must keep its content, not
// gain a line, and the new event goes to the next free second.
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
    // The second event ends in the middle of a key, with no line feed, as after a write that was
    // interrupted. The whole event before it is sent, and the file is then deleted together with
    // the cut line.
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
    // With one event a file, the refused event is alone in its batch and the other two can be
    // accepted.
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
    // The fourth batch is ok-3 alone: the clock has not moved, so the refused file is not due. A
    // retry would be a fifth batch.
    WaitFinished(4);
    EXPECT_EQ(sent_->Succeeded(), 3);
    EXPECT_TRUE(WaitUntil([&] { return Files().size() == 1; }));
}

TEST_P(TrackerTest, WithoutAGatewayEventsWaitOnDiskForARunThatHasOne) {
    // Without a gateway the pass sends nothing and takes no new name. The next run finds the file
    // in the folder and sends it as one batch.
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

// The event in the removed folder is gone, and the pass reports the failed listing once. The next
// append makes the folder again, so tracking goes on without a restart.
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
    // A plain file at the folder's path makes creating the folder, opening an event file and
    // listing fail in turn. Each failure leaves its own message, and the test ends normally only
    // if none of them throws.
    WriteText(Folder(), "not a folder");
    Start();
    Track("app_open", "a");
    tracker_->OnTimedEvent();
    EXPECT_TRUE(logger->LoggedContains("Could not create"));
    EXPECT_TRUE(logger->LoggedContains("Could not open"));
    EXPECT_TRUE(logger->LoggedContains("Could not list"));
    EXPECT_EQ(gateway_.RequestCount(), 0u);
}

// A folder that takes no file (a read-only data folder) once logged an error for every event:
// 432 lines in 100 bot rounds. A run of failed writes is one error, and its end a warning.
TEST_P(TrackerTest, ARunOfFailedWritesIsLoggedOnceAndItsEndToo) {
    EngineLogCapture log;
    Start("", 0);  // every event takes a new file
    // Start made the folder, so it is replaced here to make the writes fail from now on. Five
    // refused events give one error; once the path is free, two events are written and one warning
    // reports the 5 failures.
    fs::remove_all(Folder());
    WriteText(Folder(), "not a folder");
    Track("app_open", "refused", 5);
    EXPECT_EQ(log.Count("Analytics - Tracker: Could not"), 1);
    fs::remove(Folder());
    Track("app_open", "a", 2);
    // Still 1: this counts the whole log, so the successful writes added no second error.
    EXPECT_EQ(log.Count("Analytics - Tracker: Could not"), 1);
    EXPECT_EQ(log.Count("Events are written again, after 5 failed write(s)"), 1);
    EXPECT_EQ(Files().size(), 2u);
}

TEST_P(TrackerTest, AFolderWithoutPermissionsIsLoggedAndNothingCrashes) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    auto logger = std::make_shared<CapturingLogger>();
    analytics::AnalyticsLog::SetCustomLogger(logger);
    Start("", 0);  // every event takes a new file, which the folder refuses
    Track("app_open", "a");
    // Read and execute without write: files can be listed and read, but none can be created or
    // deleted.
    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
    Track("app_open", "refused");
    EXPECT_TRUE(logger->LoggedContains("Permission denied"));
    tracker_->OnTimedEvent();  // accepted, but the file cannot be deleted
    WaitFinished(1);
    tracker_->OnTimedEvent();  // not sent again
    // With execute alone the folder cannot be listed either, which gives the message about access.
    fs::permissions(Folder(), fs::perms::owner_exec);
    tracker_->OnTimedEvent();
    EXPECT_TRUE(
        logger->LoggedContains("The user doesn't have access to " + (Folder().string() + "/")));
    fs::permissions(Folder(), fs::perms::owner_all);
    tracker_->OnTimedEvent();  // the delete is tried again
    EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
    // "a" arrived once although several passes ran while its file could not be deleted: an
    // accepted file is remembered and only the deletion is repeated. "refused" never reached the
    // disk.
    EXPECT_EQ(ReceivedIds(), std::vector<std::string>{"a"});
}

TEST_P(TrackerTest, AHangingOrClosingGatewayKeepsTheFileForARetry) {
    struct Case {
        TestGateway::Answer answer;
    };
    // The first answer hangs and the second closes the connection, so the client does not get the
    // status 200 written in either.
    for (const Case& c : {Case{{200, "", false, true}}, Case{{200, "", true, false}}}) {
        SetAnswer([&](const std::string&) { return c.answer; });
        Start();
        // A timeout of 300 ms ends the hanging request soon enough for the test.
        tracker_->Api().SetHttpClient(std::make_shared<engine::net::HttpClient>(
            engine::net::HttpClientOptions{std::chrono::milliseconds(300), ""}));
        Track("app_open", "a");
        tracker_->OnTimedEvent();
        WaitFinished(1);
        EXPECT_EQ(sent_->Failed(), 1);
        EXPECT_FALSE(sent_->Errors().at(0).empty());
        EXPECT_EQ(Files().size(), 1u);
        // An empty function brings back the default answer, which accepts.
        SetAnswer({});
        // 4 seconds is the first retry delay, so the file is due again exactly now.
        clock_.Advance(std::chrono::seconds(4));
        tracker_->OnTimedEvent();
        WaitFinished(2);
        EXPECT_TRUE(WaitUntil([&] { return Files().empty(); }));
        tracker_.reset();
        // A new event logger starts at 0, so the waits of the next case count from 1 again.
        sent_ = std::make_shared<CountingEventLogger>();
    }
}

// Built without the manual clock and with an interval of 1 second, and no pass is called for: the
// batch can only come from the tracker's own timer.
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
    // The message must pass at level ERROR, so a level that hides warnings still shows it.
    analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::ERROR);
    Start("", 50, {}, 0);
    EXPECT_TRUE(log.Contains("The sender wait interval is 0 seconds"));
    Track("app_open", "a");
    // Stopping and starting must be harmless with no timer, and a pass called directly still
    // sends.
    tracker_->Stop();
    tracker_->Start();
    tracker_->OnTimedEvent();
    WaitFinished(1);
}

// Replies of 1 GB to parallel posts once took the game to 9 GB. The status alone decides, so the
// sender keeps no more than the cap of a body, and does not wait for the end of an endless one.
TEST_P(TrackerTest, TheGatewaysReplyIsCutAtTheCapAndItsStatusDecides) {
    struct Case {
        const char* name;
        TestGateway::Answer answer;
        bool deleted;
    };
    // The last two flags make the gateway reply with a huge body, the second of them with its
    // length announced first. The outcome must follow the status in each case: 200 deletes the
    // file and 500 keeps it.
    const Case cases[] = {
        {"chunked 200", {200, "", false, false, true, false}, true},
        {"1 GB announced, 200", {200, "", false, false, true, true}, true},
        {"chunked 500", {500, "", false, false, true, false}, false},
    };
    for (const Case& c : cases) {
        SetAnswer([&](const std::string&) { return c.answer; });
        Start();
        Track("app_open", "a");
        tracker_->OnTimedEvent();
        WaitFinished(1);
        EXPECT_EQ(sent_->Succeeded(), c.deleted ? 1 : 0) << c.name;
        if (c.deleted) {
            EXPECT_TRUE(WaitUntil([&] { return Files().empty(); })) << c.name;
        } else {
            EXPECT_EQ(Files().size(), 1u) << c.name;
        }
        tracker_.reset();
        // Clears what a refused batch leaves behind, so each case starts with its own single file.
        fs::remove_all(Folder());
        sent_ = std::make_shared<CountingEventLogger>();
    }
}

// A backlog of 10,000 files once went out in one burst, all read into memory first.
TEST_P(TrackerTest, APassKeepsAFewFilesInFlightAndStillSendsTheWholeBacklog) {
    struct Case {
        const char* name;
        int maxFiles;
        std::uint64_t maxBytes;
        size_t expectedInFlight;
    };
    // The size of one line in the file, line feed included, for an id of two digits. Ids from f-0
    // to f-9 make lines one byte shorter.
    const size_t lineBytes = MakeEvent("app_open", "f-00").ToJson().size() + 1;
    const analytics::AnalyticsLimits defaults;
    const Case cases[] = {
        {"defaults", defaults.maxFilesInFlight, defaults.maxBytesInFlight,
         static_cast<size_t>(defaults.maxFilesInFlight)},
        {"by bytes", 100, 2 * lineBytes + lineBytes / 2, 2},
    };
    for (const Case& c : cases) {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        SetAnswer([released](const std::string&) {
            released.wait();
            return TestGateway::Answer{};
        });
        limits_.maxFilesInFlight = c.maxFiles;
        limits_.maxBytesInFlight = c.maxBytes;
        Start("", 0);
        Track("app_open", "f", 30);
        // The gateway's count runs on across the cases, so each case measures from its own start.
        const size_t before = gateway_.RequestCount();
        tracker_->OnTimedEvent();
        ASSERT_TRUE(WaitUntil([&] {
            return gateway_.RequestCount() - before == c.expectedInFlight;
        })) << c.name;
        // Reaching the expected number is not enough: the pause gives a file beyond the limit time
        // to arrive, and the count must not have changed.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(gateway_.RequestCount() - before, c.expectedInFlight) << c.name;
        release.set_value();
        // As held requests finish, the remaining files follow without another call of
        // OnTimedEvent, until all 30 are sent.
        WaitFinished(30);
        EXPECT_TRUE(WaitUntil([&] { return Files().empty(); })) << c.name;
        EXPECT_EQ(gateway_.RequestCount() - before, 30u) << c.name;
        tracker_.reset();
        SetAnswer({});
        sent_ = std::make_shared<CountingEventLogger>();
    }
}

// A pass lists no more than its share of the oldest files, whatever the backlog; files waiting
// for a retry are not among them, so they never hold back the files behind them.
TEST_P(TrackerTest, APassTakesUpItsShareOfTheOldestFilesAndRetriesLeaveRoom) {
    SetAnswer([](const std::string& body) {
        return TestGateway::Answer{body.find("\"poison-") != std::string::npos ? 400 : 200};
    });
    // Eight files with three a pass go as 3 + 3 + 2. The first pass takes the three that will be
    // refused, as they are the oldest; the later passes skip them and take the five good ones,
    // which gives the totals 3, 6 and 8.
    limits_.maxFilesPerPass = 3;
    Start("", 0);
    Track("app_open", "poison", 3);
    Track("app_open", "good", 5);
    tracker_->OnTimedEvent();
    WaitFinished(3);
    EXPECT_EQ(sent_->Failed(), 3);
    EXPECT_EQ(gateway_.RequestCount(), 3u);
    tracker_->OnTimedEvent();  // the clock has not moved: the rejected files wait
    WaitFinished(6);
    tracker_->OnTimedEvent();
    WaitFinished(8);
    EXPECT_EQ(sent_->Succeeded(), 5);
    EXPECT_EQ(gateway_.RequestCount(), 8u);
    EXPECT_TRUE(WaitUntil([&] { return Files().size() == 3u; }));
}

// Hung requests once held every connection, and the files behind them timed out unsent.
TEST_P(TrackerTest, HungRequestsDoNotHoldBackTheOtherFiles) {
    SetAnswer([](const std::string& body) {
        TestGateway::Answer answer;
        answer.hang = body.find("\"hung-") != std::string::npos;
        return answer;
    });
    limits_.requestTimeout = std::chrono::milliseconds(500);
    Start("", 0);
    // The file of "fine" is the newest, behind nine that get no reply. It can go out only when a
    // timeout of 500 ms frees a connection.
    Track("app_open", "hung", 9);  // more than the client's 8 connections
    Track("app_open", "fine");
    tracker_->OnTimedEvent();
    // The clock does not move: a file that failed once would wait for its retry delay.
    ASSERT_TRUE(WaitUntil([&] { return sent_->Succeeded() == 1; }));
    // The nine hung files stay on disk for a retry, and "fine" must have been received exactly
    // once.
    EXPECT_TRUE(WaitUntil([&] { return Files().size() == 9u; }));
    auto ids = ReceivedIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "fine"), 1);
}

TEST_P(TrackerTest, AnUnreachableGatewayIsOneWarningAndItsReturnAnother) {
    EngineLogCapture log;
    limits_.sendsAcceptedToBeBack = 3;
    SetAnswer([](const std::string&) { return TestGateway::Answer{500}; });
    Start("", 0);
    Track("app_open", "a", 3);
    tracker_->OnTimedEvent();
    int sends = 3;
    WaitFinished(sends);
    // The first pass and these three retries send 3 files each: 4 times 3 makes the 12 failures
    // that the later warning reports. All 12 together give one error line.
    for (int delay : {4, 8, 15}) {
        clock_.Advance(std::chrono::seconds(delay));
        tracker_->OnTimedEvent();
        WaitFinished(sends += 3);
    }
    EXPECT_EQ(log.Count("Error when sending events"), 1);
    SetAnswer({});
    // The fourth retry delay is 30 seconds. The three files are then accepted, which is the run of
    // 3 set above, so the gateway counts as back.
    clock_.Advance(std::chrono::seconds(30));
    tracker_->OnTimedEvent();
    WaitFinished(15);
    Track("app_open", "b");
    tracker_->OnTimedEvent();
    WaitFinished(16);
    EXPECT_EQ(log.Count("accepts events again"), 1);
    EXPECT_EQ(log.Count("Analytics - Sender: The gateway accepts events again, after 12 failed "
                        "send(s)"),
              1);
    // After the return a new failure is logged again, under its own status.
    SetAnswer([](const std::string&) { return TestGateway::Answer{503}; });
    Track("app_open", "c");
    tracker_->OnTimedEvent();
    WaitFinished(17);
    EXPECT_EQ(log.Count("Error when sending events: ServiceUnavailable"), 1);
}

// A gateway refusing a share of the batches once made two warnings of every refusal that
// followed an accepted batch (77 lines for 63 refusals): it counts as back only once a run of
// batches has gone through.
TEST_P(TrackerTest, AGatewayThatRefusesAShareOfTheBatchesIsOneWarning) {
    EngineLogCapture log;
    // Each round has one refusal and then three accepted batches, the retried file and two new
    // ones. Three in a row is one short of 4, and the next refusal starts the count again, so the
    // gateway never counts as back during the rounds.
    limits_.sendsAcceptedToBeBack = 4;
    Start("", 0);
    int sends = 0;
    for (int round = 0; round < 3; ++round) {
        SetAnswer([](const std::string&) { return TestGateway::Answer{500}; });
        Track("app_open", "refused-" + std::to_string(round));
        tracker_->OnTimedEvent();
        WaitFinished(++sends);
        SetAnswer({});
        Track("app_open", "accepted-" + std::to_string(round), 2);
        // Far past the longest retry delay of 90 seconds.
        clock_.Advance(std::chrono::minutes(10));  // the refused file is due again, and accepted
        tracker_->OnTimedEvent();
        WaitFinished(sends += 3);
    }
    EXPECT_EQ(log.Count("Error when sending events"), 1);
    EXPECT_EQ(log.Count("accepts events again"), 0);
    // Four more accepted batches follow the three of the last round with no refusal between, so
    // the run reaches 4. The warning counts one refusal from each of the three rounds.
    Track("app_open", "more", 4);
    tracker_->OnTimedEvent();
    WaitFinished(sends += 4);
    EXPECT_EQ(log.Count("accepts events again, after 3 failed send(s)"), 1);
}

// With no gateway the folder once grew by 3.7 KB a round, without end.
TEST_P(TrackerTest, TheFolderIsCappedByFilesTheOldestGoingFirst) {
    EngineLogCapture log;
    limits_.maxFolderFiles = 10;
    Start(std::nullopt, 0);  // one event a file, none sent
    Track("app_open", "f", 30);
    std::set<std::string> files = Files();
    // A trim may go a little below the cap to leave room, so 8 to 10 files can remain.
    EXPECT_LE(files.size(), 10u);
    EXPECT_GE(files.size(), 8u);
    // The newest files are the ones kept.
    std::set<std::string> kept;
    for (const std::string& name : files) {
        for (const std::string& line : Lines(ReadText(Folder() / name)))
            kept.insert(line.substr(7, line.find('"', 7) - 7));
    }
    // With 9 files left, the ids from f-21 to f-29 must be the ones kept.
    for (size_t i = 30 - files.size(); i < 30; ++i)
        EXPECT_TRUE(kept.contains("f-" + std::to_string(i))) << i;
    // One warning per trim, each counting what it deleted.
    int dropped = 0;
    auto warnings = log.Matching("The events folder went past its cap of 10 files");
    for (const std::string& w : warnings) {
        // The number of deleted files follows "its " in the part of the warning after "bytes:";
        // the 4 skips that word and its space.
        size_t at = w.find("its ", w.find("bytes:")) + 4;
        dropped += std::stoi(w.substr(at));
    }
    EXPECT_EQ(dropped, 30 - static_cast<int>(files.size()));
    // Fewer warnings than deleted files means that a trim removes several at a time and does not
    // run for each new file.
    EXPECT_LT(warnings.size(), static_cast<size_t>(dropped));
}

TEST_P(TrackerTest, TheFolderIsCappedByBytes) {
    const std::uint64_t lineBytes = MakeEvent("app_open", "b-00").ToJson().size() + 1;
    // Room for 12 of the longest lines, or three full files of four events. The 40 events would
    // fill ten files.
    limits_.maxFolderBytes = 12 * lineBytes;
    Start(std::nullopt, 3);  // four events a file
    Track("app_open", "b", 40);
    std::uint64_t bytes = 0;
    for (const std::string& name : Files())
        bytes += fs::file_size(Folder() / name);
    EXPECT_LE(bytes, limits_.maxFolderBytes);
    // At least one full file's worth must remain, so the trim does not empty the folder, and the
    // newest event must be in the last file.
    EXPECT_GE(bytes, 4 * lineBytes);
    EXPECT_NE(ReadText(Folder() / *Files().rbegin()).find("\"b-39\""), std::string::npos);
}

// A set-aside file counts against the cap, and goes before any file that can still be sent.
TEST_P(TrackerTest, SetAsideFilesAreTheFirstToGoPastTheCap) {
    fs::create_directories(Folder());
    WriteText(Folder() / "events_1.jsonl", "{\"id\":\"old\"}\n");
    WriteText(Folder() / "events_2.jsonl.unsendable", "damaged\n");
    limits_.maxFolderFiles = 2;
    Start(std::nullopt, 0);
    Track("app_open", "new");  // a third file: past the cap, so one goes
    // The set-aside file is the one deleted, although events_1.jsonl is older by its number.
    EXPECT_EQ(Files(), (std::set<std::string>{"events_1.jsonl", FileName(0)}));
}

// The parameter is true for the runs without tracker threads. Its text ends each test's name, so
// one mode can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Tracker, TrackerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "MainThreadSteps" : "Threads";
                         });

}  // namespace
