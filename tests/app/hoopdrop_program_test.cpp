#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Result {
    int status;
    std::string output;
};

/// Runs the built game with arguments, capturing stdout and (unless told not to) stderr.
Result RunGame(const std::string& arguments, bool withLog = true) {
    std::string command = std::string(HOOPDROP_BINARY_DIR) + "/hoopdrop " + arguments +
                          (withLog ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(HoopdropProgramTest, ExitStatusesAndThePrefsListing) {
    auto folder =
        std::filesystem::temp_directory_path() / ("hoopdrop-program-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);

    EXPECT_EQ(RunGame("--version").output.rfind("hoopdrop ", 0), 0u);
    Result unknown = RunGame("--no-such-option");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown option: --no-such-option"), std::string::npos);

    std::string dir = " --data-dir " + folder.string();
    Result badUrl = RunGame("--headless --frames 1 --portraits-url ftp://portraits" + dir);
    EXPECT_EQ(badUrl.status, 1);
    EXPECT_NE(
        badUrl.output.find(
            "--portraits-url: 'ftp://portraits' is not an http:// or https:// URL with a host"),
        std::string::npos)
        << badUrl.output;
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
        std::filesystem::remove_all(folder);
        std::string cohortOption = *cohort ? std::string(" --cohort ") + cohort : "";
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
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 6);
        EXPECT_NE(first.find("rounds 6 mean "), std::string::npos);
        EXPECT_EQ(run(cohort), first);
    }
    std::filesystem::remove_all(folder);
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
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);

    Result empty =
        RunGame("--headless --frames 2 --assets-dir " + (folder / "empty").string() + dir);
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find("no game data in " + (folder / "empty").string()),
              std::string::npos)
        << empty.output;
    Result withOption = RunGame("--headless --frames 2 --assets-dir " HOOPDROP_ASSETS_DIR + dir);
    EXPECT_EQ(withOption.status, 0) << withOption.output;

    setenv("HOOPDROP_ASSETS", (folder / "empty").c_str(), 1);
    Result fromVariable = RunGame("--headless --frames 2" + dir);
    unsetenv("HOOPDROP_ASSETS");
    EXPECT_EQ(fromVariable.status, 1);
    EXPECT_NE(fromVariable.output.find("(HOOPDROP_ASSETS)"), std::string::npos)
        << fromVariable.output;
    std::filesystem::remove_all(folder);
}

}  // namespace
