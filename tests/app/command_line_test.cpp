/*
 * Checks CommandLine::Parse from both sides: accepted arguments must land in the right fields, and
 * refused ones must give an empty result plus an exact message in the error string. The list
 * starts with the first real argument, without a program name, and a leading "prefs" selects a
 * command with its own set of options.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, OptionsAreReadAndBadOnesRefused) {
    std::string error;
    auto line = CommandLine::Parse(
        {"--data-dir", "/tmp/x", "--cohort", "level", "--seed", "42", "--headless", "--frames",
         "10", "--realtime", "--portraits-url", "https://portraits.test"},
        error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(line->cohort, "level");
    EXPECT_EQ(line->seed, 42u);
    EXPECT_TRUE(line->headless && line->realtime);
    EXPECT_EQ(line->frames, 10);
    EXPECT_EQ(line->portraitsUrl, "https://portraits.test");

    auto prefs = CommandLine::Parse({"prefs", "--data-dir", "d"}, error);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->command, CommandLine::Command::Prefs);

    struct Bad {
        std::vector<std::string> args;
        const char* message;
    };
    // Each row is built to reach one particular rule. 2147483647 is the largest 32-bit signed int
    // and passes as a round count, so the complaint is about the combination. The --realtime row
    // includes --headless so that the missing-headless rule does not answer first. Port 99999 is
    // above the limit of 65535, and "[::1" lacks its closing bracket.
    const Bad bad[] = {
        {{"--fast"}, "unknown option: --fast"},
        {{"--seed", "x1"}, "--seed needs a whole number, not \"x1\""},
        {{"--frames", "0"}, "--frames needs a positive whole number, not \"0\""},
        {{"--cohort"}, "--cohort needs a value"},
        {{"--realtime"}, "--realtime needs --headless"},
        {{"--ads", "maybe"}, "--ads takes on or off, not \"maybe\""},
        {{"prefs", "--headless"}, "unknown option for prefs: --headless"},
        {{"--headless", "--autoplay", "2147483647", "--frames", "5"},
         "--frames cannot be combined with --autoplay (the bot plays whole rounds, as fast as it "
         "can, with its own taps)"},
        {{"--headless", "--realtime", "--autoplay", "3"},
         "--realtime cannot be combined with --autoplay (the bot plays whole rounds, as fast as "
         "it can, with its own taps)"},
        {{"--analytics-url", "http://127.0.0.1:99999/push"},
         "--analytics-url: 'http://127.0.0.1:99999/push' is not an http:// or https:// URL with a "
         "host"},
        {{"--portraits-url", "http://[::1"},
         "--portraits-url: 'http://[::1' is not an http:// or https:// URL with a host"},
        {{"--headless", "--autoplay", "3", "--script", "s.txt"},
         "--script cannot be combined with --autoplay (the bot plays whole rounds, as fast as it "
         "can, with its own taps)"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(CommandLine::Parse(b.args, error));
        // The error string is shared by all rows, and neighbouring messages differ, so text left
        // over from the row before would fail here.
        EXPECT_EQ(error, b.message);
    }
}

}  // namespace
