// The hoopdrop-icons tool, run as its own program: the web app's icons of the default skin.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/rgba_image.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string out;
};

// Runs the tool through the shell, so args is split at its spaces. The redirection folds the error
// stream into out, which lets a test look for a message there. The status is the tool's exit code,
// or -1 when the pipe can't be opened or the tool doesn't exit normally.
ToolRun Icons(const std::string& args) {
    std::string command = std::string(HOOPDROP_BINARY_DIR) + "/hoopdrop-icons " + args + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    int status = pipe ? pclose(pipe) : -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A tolerance of 0.02 is about five of the 255 levels in a channel.
bool Near(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f &&
           std::fabs(a.b - b.b) < 0.02f && std::fabs(a.a - b.a) < 0.02f;
}

TEST(IconsTool, PaintsBothSizesInTheDefaultSkinAndPrintsItsColours) {
    // mkdtemp writes the folder's final name over the six X's, so it needs a string it can change.
    std::string pattern = (fs::temp_directory_path() / "hoopdrop-icons-XXXXXX").string();
    fs::path out = mkdtemp(pattern.data());
    ToolRun run =
        Icons(std::string("--skins ") + HOOPDROP_ASSETS_DIR + "/skins.json --out " + out.string());
    ASSERT_EQ(run.status, 0) << run.out;
    // The default skin's outer wall and camera background (#1B2445, #2B3A67).
    EXPECT_EQ(run.out, "theme #1B2445\nbackground #2B3A67\n");
    for (int size : {192, 512}) {
        std::optional<RgbaImage> icon = LoadPng(out / ("icon-" + std::to_string(size) + ".png"));
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        // Opaque background to the corners; the white ball in the middle.
        const engine::Color background{0x2B / 255.0f, 0x3A / 255.0f, 0x67 / 255.0f, 1};
        EXPECT_TRUE(Near(icon->At(0, 0), background));
        EXPECT_TRUE(Near(icon->At(size - 1, size - 1), background));
        engine::Color middle = icon->At(size / 2, size / 2);
        // The background's red is 0x2B / 255, about 0.17, and its blue 0x67 / 255, about 0.40, so
        // neither check can pass on bare background.
        EXPECT_GT(middle.r, 0.7f);
        EXPECT_GT(middle.b, 0.7f);
    }
    fs::remove_all(out);
}

TEST(IconsTool, RefusesBadArgumentsAndData) {
    struct Case {
        std::string args;
        std::string message;
    };
    // Each case must exit with 1 and mention its own problem somewhere in the output. The last one
    // gives both required options, yet the size is what must be reported: 3 lies below the lowest
    // allowed, 16.
    for (const Case& c : {Case{"", "--skins and --out are required"},
                          Case{"--skins /nonexistent.json --out /tmp", "/nonexistent.json"},
                          Case{"--size 3 --skins x --out y", "--size: from 16 to 2048 pixels"}}) {
        ToolRun run = Icons(c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace platform::sdl
