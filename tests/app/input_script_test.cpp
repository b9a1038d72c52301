/*
 * Checks that a text script of numbered frames turns into pointer input at the right frame and
 * place, and that bad scripts are refused with an exact message. The engine test applies a script
 * before each step, as a game loop would, and looks at the input afterwards. The other tests call
 * Parse and Load directly and need no engine.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/engine_fixture.h"

namespace {

class InputScriptTest : public EngineTest {};

TEST_F(InputScriptTest, StepsReachTheInputOnTheirFrame) {
    // The comment and the blank line are skipped, and one frame may carry several steps, as frame
    // 5 does with a click and a shot.
    InputScript script = InputScript::Parse(
        "# warm up\n\n3 tap\n5 click 45 80\n5 shot out/home.png\n9 key space\n", "s.txt");
    EXPECT_EQ(script.GetLastFrame(), 9);
    EXPECT_TRUE(script.HasShots());
    EXPECT_EQ(script.ShotAfter(5), "out/home.png");
    EXPECT_TRUE(script.ShotAfter(3).empty());

    GetEngine().GetScreen() = {900, 1600, 160.0f};  // a window of 450 x 800 drawn at 2x
    engine::Input& input = GetEngine().GetInput();
    for (int frame = 1; frame <= 9; ++frame) {
        // Apply comes before Step, so the step of the same frame sees the press and the release
        // together.
        script.Apply(GetEngine(), frame, {450, 800});
        GetEngine().Step(1.0 / 60.0);
        bool tapped = input.GetPointerDown() && input.GetPointerUp();
        EXPECT_EQ(tapped, frame == 3 || frame == 5 || frame == 9) << frame;
        if (frame == 5) {
            // The script counts window pixels from the top left, the input counts screen pixels
            // from the bottom left. At 2x, 45 and 80 become 90 and 160, and the height turns into
            // 1600 - 160 = 1440.
            EXPECT_EQ(input.GetPointerPosition(), engine::Vec2(90, 1440));
        }
        if (frame == 9) {
            // The space key acts as a tap in the middle of the screen: half of 900 by 1600.
            EXPECT_EQ(input.GetPointerPosition(), engine::Vec2(450, 800));
        }
    }
}

TEST(InputScriptParseTest, BadLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Line numbers start at 1. A number too large for an int has its own message, but a hugely
    // negative one is reported as below 1, not as too large.
    const Case cases[] = {
        {"x tap", "s.txt:1: expected a frame number of 1 or more in \"x tap\""},
        {"1 tap\n2 jump",
         "s.txt:2: expected tap, click X Y, key NAME or shot PATH.png in \"2 jump\""},
        {"4 click 1",
         "s.txt:1: expected tap, click X Y, key NAME or shot PATH.png in \"4 click 1\""},
        {"4 click a b", "s.txt:1: expected click X Y in window pixels in \"4 click a b\""},
        {"4 key enter", "s.txt:1: unknown key \"enter\" (known: space) in \"4 key enter\""},
        {"5 tap\n4 tap", "s.txt:2: frames must not go back in \"4 tap\""},
        {"99999999999999999999 tap",
         "s.txt:1: frame number too large (at most 2147483647) in \"99999999999999999999 tap\""},
        {"0 tap", "s.txt:1: expected a frame number of 1 or more in \"0 tap\""},
        {"-99999999999999999999 tap",
         "s.txt:1: expected a frame number of 1 or more in \"-99999999999999999999 tap\""},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "s.txt");
            // Notes an accepted bad line and goes on, so one run shows every case that fails.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

/// The message of the error Load throws for file, or "" when it loads.
std::string LoadError(const std::filesystem::path& file, std::size_t maxBytes) {
    // Only runtime_error is caught; an exception of another kind fails the test.
    try {
        InputScript::Load(file, maxBytes);
        return "";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

TEST(InputScriptLoadTest, FoldersAndFilesPastTheLimitAreRefused) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("hoopdrop-script-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string steps = "1 tap\n2 tap\n";  // 12 bytes
    std::ofstream(dir / "steps.txt", std::ios::binary) << steps;

    // The limit itself is allowed: 12 bytes pass with a limit of 12 and are refused with 11.
    EXPECT_EQ(LoadError(dir / "steps.txt", steps.size()), "");
    EXPECT_EQ(LoadError(dir / "steps.txt", steps.size() - 1),
              (dir / "steps.txt").string() + ": too large for a script (more than 11 bytes)");
    EXPECT_EQ(LoadError(dir, 100), dir.string() + ": is a folder, not a script file");
    // A device without end is read only up to the limit.
    EXPECT_EQ(LoadError("/dev/zero", InputScript::kDefaultMaxBytes),
              "/dev/zero: too large for a script (more than 4194304 bytes)");
    EXPECT_EQ(LoadError(dir / "missing.txt", 100),
              (dir / "missing.txt").string() + ": cannot be read");
    fs::remove_all(dir);
}

}  // namespace
