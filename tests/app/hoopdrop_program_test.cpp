/*
 * Runs the built game as a separate process and judges it from outside: by its exit status, its
 * output and the files it leaves in a data folder. RunGame waits for a run to end, while StartGame
 * leaves one in the background for the tests that need a live process to signal or to compete
 * with. Those tests wait until the lock file holds the process id before they act. The tests
 * expect status 2 for refused options and 1 for a run that cannot use its files or save. Folder
 * names carry the test program's process id, so parallel runs do not share data.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/read_only_folder.h"

namespace {

// A finished run: its exit status, or -1 if it did not exit normally, and the text it printed.
struct Result {
    int status;
    std::string output;
};

/// Runs the built game with arguments, capturing stdout and (unless told not to) stderr.
Result RunGame(const std::string& arguments, bool withLog = true) {
    // The arguments reach a shell unquoted, so spaces separate them and a folder path must hold no
    // space or shell character.
    std::string command = std::string(HOOPDROP_BINARY_DIR) + "/hoopdrop " + arguments +
                          (withLog ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer;
    // All output is read before pclose, which closes the reading end: a program still writing
    // after that would get SIGPIPE. Appending by byte count also keeps zero bytes.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(HoopdropProgramTest, ExitStatusesAndThePrefsListing) {
    auto folder =
        std::filesystem::temp_directory_path() / ("hoopdrop-program-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);

    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(RunGame("--version").output.rfind("hoopdrop ", 0), 0u);
    Result unknown = RunGame("--no-such-option");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown option: --no-such-option"), std::string::npos);

    std::string dir = " --data-dir " + folder.string();
    Result badUrl = RunGame("--headless --frames 1 --portraits-url ftp://portraits" + dir);
    EXPECT_EQ(badUrl.status, 2);
    EXPECT_NE(
        badUrl.output.find(
            "--portraits-url: 'ftp://portraits' is not an http:// or https:// URL with a host"),
        std::string::npos)
        << badUrl.output;
    // This run creates the store that the listing below reads.
    EXPECT_EQ(RunGame("--headless --frames 90 --cohort level" + dir).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
    Result prefs = RunGame("prefs" + dir);
    EXPECT_EQ(prefs.status, 0);
    // One "key<TAB>type<TAB>value" line per preference, sorted by key.
    std::string previous;
    size_t start = 0;
    while (start < prefs.output.size()) {
        size_t end = prefs.output.find('\n', start);
        std::string line = prefs.output.substr(start, end - start);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
        // Strictly less also rules out a repeated line and an empty first one. Comparing whole
        // lines gives the order of the keys, because a tab sorts before printable characters:
        // "A<TAB>" comes before "AB<TAB>" just as "A" comes before "AB".
        EXPECT_LT(previous, line);
        previous = line;
        start = end + 1;
    }
    std::filesystem::remove_all(folder);
}

TEST(HoopdropProgramTest, TheBotPlaysThroughTheScreensTheSameWayTwice) {
    auto folder =
        std::filesystem::temp_directory_path() / ("hoopdrop-bot-" + std::to_string(getpid()));
    auto run = [&](const char* cohort) {
        // Both runs must start from an empty folder; otherwise the second would begin with the
        // progress the first had saved and could play differently.
        std::filesystem::remove_all(folder);
        // An empty name leaves the option out, which covers the game without a cohort.
        std::string cohortOption = *cohort ? std::string(" --cohort ") + cohort : "";
        // The log is dropped here, so that only the printed results are compared.
        Result result = RunGame(
            "--headless --autoplay 6 --seed 5" + cohortOption + " --data-dir " + folder.string(),
            false);
        EXPECT_EQ(result.status, 0);
        // The wall-clock figures differ from run to run; everything before them may not.
        return result.output.substr(0, result.output.find(" wall-seconds"));
    };
    for (const char* cohort : {"alt-rv", "level", ""}) {
        SCOPED_TRACE(cohort);
        std::string first = run(cohort);
        // Six rounds have to leave six finished lines ahead of the cut.
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 6);
        EXPECT_NE(first.find("rounds 6 mean "), std::string::npos);
        EXPECT_EQ(run(cohort), first);
    }
    std::filesystem::remove_all(folder);
}

// Gives a path of its own to each name and process and clears what an earlier run left there. It
// does not create the folder: tests that need it to exist do so themselves, and others rely on its
// absence.
std::filesystem::path ProgramFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("hoopdrop-program-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// Counts the places where part starts, moving on by one character each time, so overlapping
// matches count too: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(HoopdropProgramTest, BadCombinationsAndValuesAreRefusedByName) {
    auto folder = ProgramFolder("refusals");
    std::filesystem::create_directories(folder);
    std::string dir = " --data-dir " + folder.string();
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --frames 5 --cohort nosuch", 2,
         "--cohort: unknown cohort \"nosuch\" (known: level, leaderboard, achievements, alt-ui, "
         "bigger-hoops, alt-skin-curve, alt-rv, ads-aggressive, ads-alternate, everything)"},
        {"--headless --autoplay 2147483647 --frames 5", 2,
         "--frames cannot be combined with --autoplay"},
        {"--headless --frames 5 --analytics-url http://127.0.0.1:99999/push", 2,
         "--analytics-url: 'http://127.0.0.1:99999/push' is not an http:// or https:// URL"},
        {"--headless --frames 5 --portraits-url http://[::1", 2,
         "--portraits-url: 'http://[::1' is not an http:// or https:// URL"},
        {"--headless --script " + folder.string(), 1,
         folder.string() + ": is a folder, not a script file"},
        {"--headless --script /dev/zero", 1,
         "/dev/zero: too large for a script (more than 4194304 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Result result = RunGame(c.arguments + dir);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
    std::filesystem::remove_all(folder);
}

TEST(HoopdropProgramTest, ReadingPrefsCreatesNothing) {
    auto folder = ProgramFolder("prefs-missing");
    std::filesystem::path missing = folder / "x" / "y";
    Result result = RunGame("prefs --data-dir " + missing.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("no data folder " + missing.string()), std::string::npos)
        << result.output;
    // Checking the topmost folder shows that no level of the path x/y was created on the way.
    EXPECT_FALSE(std::filesystem::exists(folder));

    // A folder without a store lists nothing and stays empty.
    std::filesystem::create_directories(folder);
    result = RunGame("prefs --data-dir " + folder.string());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

TEST(HoopdropProgramTest, WhatIsNotAStoreInItsPlaceStopsTheGameNamingTheFolder) {
    auto folder = ProgramFolder("not-a-store");
    // A folder under the store's file name cannot be opened as a database, whatever the rights of
    // the user running the test.
    std::filesystem::create_directories(folder / "prefs.sqlite");
    Result result = RunGame("--headless --frames 5 --data-dir " + folder.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("hoopdrop: cannot use data folder " + folder.string()),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("a folder is in its place"), std::string::npos);
    // The listing has to fail as well, and not pass the folder off as an empty store.
    EXPECT_EQ(RunGame("prefs --data-dir " + folder.string()).status, 1);
    std::filesystem::remove_all(folder);
}

/// Starts the game in the background with its output in a file; returns its process id.
pid_t StartGame(const std::string& arguments, const std::filesystem::path& output) {
    // With exec the shell is replaced by the game, so the id that fork returns is the game's own.
    // The lock file checks and the signals depend on that.
    std::string command = "exec " + std::string(HOOPDROP_BINARY_DIR) + "/hoopdrop " + arguments +
                          " >" + output.string() + " 2>&1";
    // A failed fork returns -1, which callers check for before they wait or signal. The caller
    // also has to collect the child with waitpid.
    pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if the shell could not be started. _exit skips the exit handlers and the
        // buffered output that the child copied from the test program.
        _exit(127);
    }
    return child;
}

// A file that does not exist reads as empty text, so the waiting loops can call this before the
// lock file is there.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HoopdropProgramTest, ASecondGameOnTheSameFolderIsRefusedWhileReadingStillWorks) {
    auto folder = ProgramFolder("two-games");
    std::filesystem::create_directories(folder);
    std::string dir = " --data-dir " + folder.string();
    // At 60 frames a second, 1800 frames last about 30 seconds, so the game is still running when
    // the second one starts.
    pid_t first = StartGame("--headless --realtime --frames 1800" + dir, folder / "first.txt");
    ASSERT_GT(first, 0);
    // The first game holds the folder once its lock file names it.
    std::string holder = std::to_string(first) + "\n";
    // Waits at most 300 times 50 ms, about 15 seconds; the assertion after the loop reports a lock
    // that never came.
    for (int i = 0; i < 300 && ReadText(folder / "hoopdrop.lock") != holder; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(ReadText(folder / "hoopdrop.lock"), holder);

    Result second = RunGame("--headless --frames 5" + dir);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(
        second.output.find("hoopdrop: data folder " + folder.string() +
                           " is in use by another program (process " + std::to_string(first) + ")"),
        std::string::npos)
        << second.output;
    // Listing the preferences must not need the lock that the first game holds.
    EXPECT_EQ(RunGame("prefs" + dir).status, 0);

    kill(first, SIGTERM);  // the headless loop stops at the signal and quits normally
    int status = 0;
    // Collects the ended process and waits for its shutdown to finish, so the next run meets a
    // lock whose owner is gone.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(folder / "first.txt");
    // The lock left behind names a process that has ended: the next game takes it over.
    EXPECT_EQ(RunGame("--headless --frames 5" + dir).status, 0);
    std::filesystem::remove_all(folder);
}

TEST(HoopdropProgramTest, AStopAskedForWhileTheGameStartsEndsItAsANormalQuit) {
    auto folder = ProgramFolder("stopped-starting");
    std::filesystem::create_directories(folder);
    std::string dir = " --data-dir " + folder.string();
    pid_t game = StartGame("--headless --realtime --frames 1800" + dir, folder / "out.txt");
    ASSERT_GT(game, 0);
    // The lock is taken first thing; the data, the store and the scene come after it.
    std::string holder = std::to_string(game) + "\n";
    // Polls every millisecond, not every 50 as in the test above, so that the signal lands as soon
    // after the lock as possible, while the game is still starting.
    for (int i = 0; i < 15000 && ReadText(folder / "hoopdrop.lock") != holder; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ReadText(folder / "hoopdrop.lock"), holder);
    kill(game, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    // A signal that arrived before the game handled it would end the process by its default
    // action, and WIFEXITED would then be false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "")
        << ReadText(folder / "out.txt");
    std::filesystem::remove_all(folder);
}

TEST(HoopdropProgramTest, ARunWhoseProgressCannotBeSavedSaysSoAndDoesNotSucceed) {
    auto folder = ProgramFolder("unsaved");
    std::string dir = " --data-dir " + folder.string();
    // Creates the store and counts the first launch, which the count at the end builds on.
    ASSERT_EQ(RunGame("--headless --frames 120" + dir).status, 0);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &raw), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the
    // first write. The game in the next run can then open the file but not write to it.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // A second of frames: long enough for the retries to give up hope and tell the player.
    Result locked = RunGame("--headless --realtime --frames 60" + dir);
    EXPECT_EQ(locked.status, 1);
    // Saving is tried again and again, but the player is to be told once.
    EXPECT_EQ(Count(locked.output, "progress cannot be saved to " + folder.string()), 1u)
        << locked.output;
    EXPECT_NE(
        locked.output.find("hoopdrop: the progress of this run was not saved to data folder " +
                           folder.string()),
        std::string::npos)
        << locked.output;

    // The lock has to go before the next run, which must be able to save.
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(RunGame("--headless --frames 120" + dir).status, 0);
    // The launch that could not be saved is not counted.
    EXPECT_NE(RunGame("prefs" + dir).output.find("Brimble_AppLaunchCount\tint\t2\n"),
              std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(HoopdropProgramTest, AReadOnlyFolderShowsTheStoredProgress) {
    auto folder = ProgramFolder("read-only");
    std::string dir = " --data-dir " + folder.string();
    // One round played by the bot stores a best score, so the listing has progress to show.
    ASSERT_EQ(RunGame("--headless --autoplay 1 --seed 2" + dir).status, 0);
    // Taken while the folder can still be written, as the text that the read-only listing must
    // match exactly.
    Result before = RunGame("prefs" + dir);
    ASSERT_NE(before.output.find("Best\tint\t"), std::string::npos) << before.output;
    ReadOnlyFolder readOnly(folder);
    // Where the folder cannot be put in the needed state the test is skipped, since the checks
    // below would say nothing.
    if (!readOnly.Problem().empty()) GTEST_SKIP() << readOnly.Problem();

    Result listed = RunGame("prefs" + dir);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output, before.output);
    // The game still runs its frames, but must not report success when its progress is lost.
    Result played = RunGame("--headless --frames 30" + dir);
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(played.output.find("cannot be written"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("the progress of this run was not saved"), std::string::npos)
        << played.output;
}

TEST(HoopdropProgramTest, TheGameDataIsFoundFromAnyFolderOrWhereTheOptionSays) {
    auto folder =
        std::filesystem::temp_directory_path() / ("hoopdrop-assets-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "empty");
    const std::string dir = " --data-dir " + (folder / "data").string();

    // Started from elsewhere, the build folder's program finds the tree's data beside it.
    std::string command = "cd " + folder.string() + " && " + std::string(HOOPDROP_BINARY_DIR) +
                          "/hoopdrop --headless --frames 2" + dir + " >/dev/null 2>&1";
    // system returns a wait status like pclose. Because of the && a failed cd also gives a status
    // other than 0 and is not missed.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);

    Result empty =
        RunGame("--headless --frames 2 --assets-dir " + (folder / "empty").string() + dir);
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find("no game data in " + (folder / "empty").string()),
              std::string::npos)
        << empty.output;
    // The assets macro is a string literal joined to the text before it by the compiler; only dir
    // is added at run time.
    Result withOption = RunGame("--headless --frames 2 --assets-dir " HOOPDROP_ASSETS_DIR + dir);
    EXPECT_EQ(withOption.status, 0) << withOption.output;

    // The game inherits the variable from this process. It is removed right after the run, before
    // the checks, so that later runs do not see it.
    setenv("HOOPDROP_ASSETS", (folder / "empty").c_str(), 1);
    Result fromVariable = RunGame("--headless --frames 2" + dir);
    unsetenv("HOOPDROP_ASSETS");
    EXPECT_EQ(fromVariable.status, 1);
    // The message has to name the variable, so that a player can tell where the wrong folder came
    // from.
    EXPECT_NE(fromVariable.output.find("(HOOPDROP_ASSETS)"), std::string::npos)
        << fromVariable.output;
    std::filesystem::remove_all(folder);
}

}  // namespace
