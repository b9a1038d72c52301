// Nothing tracked is lost: a child tracker process tracks events from several threads while a
// flaky gateway fails a third of the batches and drops connections, and is killed (SIGKILL) at
// random moments and started again. In the end every event whose append completed has reached
// the gateway; duplicates (a kill between acceptance and deletion) are counted and reported.
//
// The default run is small. The long soak:
//   HOOPDROP_SOAK_EVENTS=40000 HOOPDROP_SOAK_KILLS=10 build/tests/analytics_tests
//       --gtest_filter='TrackerSoak.*'
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <unordered_map>

#include "analytics/analytics_test_support.h"

namespace {

using namespace analytics_test;

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, because atol reports no error.
long EnvOr(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atol(value) : fallback;
}

// A ledger that does not exist yet reads as empty, which is what the first round finds. A set
// makes an id written twice count once.
std::set<std::string> LedgerIds(const fs::path& ledger) {
    std::set<std::string> ids;
    std::ifstream in(ledger);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) ids.insert(line);
    }
    return ids;
}

// Owns one child process: the destructor kills it, so a failed ASSERT that leaves the test early
// leaves no tracker running.
class ChildTracker {
public:
    explicit ChildTracker(const std::vector<std::string>& args) {
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // execv returns only when it fails. _exit then ends the forked copy at once, without
            // the test program's exit handlers and without going on with its tests.
            _exit(127);
        }
    }
    ~ChildTracker() { Kill(); }
    void Kill() {
        // Without a child there is nothing to signal, and kill with -1 would reach every process
        // the user may signal. Kill sets pid_ to -1, so the destructor's call after an explicit
        // one does nothing.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        // Waiting collects the dead child, so the next one starts only when this one no longer
        // touches the shared data folder and ledger.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    bool Running() {
        if (pid_ <= 0) return false;
        int status = 0;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    pid_t pid_ = -1;
};

TEST(TrackerSoak, NothingTrackedIsLostAcrossKillsAndAFlakyGateway) {
    const long events = EnvOr("HOOPDROP_SOAK_EVENTS", 3000);
    const long kills = EnvOr("HOOPDROP_SOAK_KILLS", 3);
    const std::string tool = std::string(HOOPDROP_BINARY_DIR) + "/hoopdrop-tracker-soak";
    ASSERT_TRUE(fs::exists(tool)) << "build the hoopdrop-tracker-soak tool first: " << tool;

    unsigned seed = static_cast<unsigned>(EnvOr("HOOPDROP_SOAK_SEED", std::random_device{}()));
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 random(seed);
    std::mutex mutex;
    std::atomic<bool> flaky{true};
    std::unordered_map<std::string, int> received;  // accepted event id -> times
    int invalidBodies = 0, batches = 0;

    TestGateway gateway([&](const std::string& body) {
        // Parsing without exceptions turns a damaged body into a value that is no array, so it is
        // counted as invalid below.
        nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
        std::lock_guard lock(mutex);
        ++batches;
        bool valid = batch.is_array() && !batch.empty();
        if (valid) {
            for (const auto& e : batch)
                valid = valid && e.is_object() && e.contains("id");
        }
        if (!valid) {
            ++invalidBodies;
            return TestGateway::Answer{400};
        }
        // Of the 12 equally likely rolls, 0 to 3 answer 500, 4 and 5 drop the connection, and 6 to
        // 11 accept. Once flaky is off the roll is 11, so every valid batch is accepted.
        int roll = flaky ? std::uniform_int_distribution<int>(0, 11)(random) : 11;
        if (roll < 4) return TestGateway::Answer{500};                    // a third fail
        if (roll == 4) return TestGateway::Answer{200, "", true, false};  // dropped, not kept
        for (const auto& e : batch)
            ++received[e["id"].get<std::string>()];
        // Kept, but the answer is lost: the client must send it again.
        if (roll == 5) return TestGateway::Answer{200, "", true, false};
        return TestGateway::Answer{};
    });

    TempFolder data;
    fs::path ledger = data.Path() / "ledger.txt";
    auto args = [&](long run, long count) {
        return std::vector<std::string>{tool,
                                        "--data",
                                        (data.Path() / "app").string(),
                                        "--url",
                                        gateway.Url(),
                                        "--ledger",
                                        ledger.string(),
                                        "--events",
                                        std::to_string(count),
                                        "--run",
                                        std::to_string(run),
                                        "--threads",
                                        "4",
                                        "--pace-us",
                                        "150"};
    };

    long run = 0;
    for (; run < kills; ++run) {
        // Only the events not yet in the ledger are asked for: with 3000 wanted and 1200 ids
        // listed, the next run gets 1800. All runs share one data folder, so a run starts with the
        // files the killed one left.
        long remaining = events - static_cast<long>(LedgerIds(ledger).size());
        ChildTracker child(args(run, std::max(0L, remaining)));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 2500)(random)));
        ASSERT_TRUE(child.Running()) << "the tracker process ended on its own";
        child.Kill();
    }
    // From here no valid batch is refused, so the last run can bring in the whole backlog.
    flaky = false;
    long remaining = events - static_cast<long>(LedgerIds(ledger).size());
    ChildTracker last(args(run, std::max(0L, remaining)));
    std::set<std::string> tracked;
    bool allArrived = WaitUntil(
        [&] {
            // Read again at every poll, because the last run is still adding ids. The check goes
            // one way: an id the gateway has but the ledger lacks is no failure.
            tracked = LedgerIds(ledger);
            if (static_cast<long>(tracked.size()) < events) return false;
            std::lock_guard lock(mutex);
            for (const std::string& id : tracked) {
                if (!received.contains(id)) return false;
            }
            return true;
        },
        std::chrono::seconds(120));
    last.Kill();

    std::lock_guard lock(mutex);
    long missing = 0, duplicates = 0;
    for (const std::string& id : tracked)
        missing += received.contains(id) ? 0 : 1;
    // An id accepted three times adds 2. The total is printed and recorded but not asserted.
    for (const auto& [id, times] : received)
        duplicates += times - 1;
    std::printf(
        "soak: %ld events tracked over %ld kills, %d batches, %zu distinct ids received, "
        "%ld duplicates, %ld missing (seed %u)\n",
        static_cast<long>(tracked.size()), kills, batches, received.size(), duplicates, missing,
        seed);
    RecordProperty("duplicates", static_cast<int>(duplicates));
    EXPECT_TRUE(allArrived);
    EXPECT_EQ(static_cast<long>(tracked.size()), events);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(invalidBodies, 0);
}

}  // namespace
