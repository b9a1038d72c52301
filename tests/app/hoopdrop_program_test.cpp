#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Result {
    int status;
    std::string output;
};

/// Runs the built game with arguments, capturing stdout and stderr.
Result RunGame(const std::string& arguments) {
    std::string command = std::string(HOOPDROP_BINARY_DIR) + "/hoopdrop " + arguments + " 2>&1";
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

}  // namespace
