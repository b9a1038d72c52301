/*
 * Checks that the physics and course parsers refuse bad data with an exact message, and that the
 * shipped data loads. Each bad case takes a small valid JSON text, swaps one fragment and expects
 * an AssetError naming the file, the entry and the reason. Since the rest of the text stays valid,
 * the swapped fragment is what causes the refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/course_settings.h"
#include "game/game_data.h"
#include "game/physics_settings.h"
#include "util/asset_error.h"

namespace {

// The cases find their fragments by exact text, so changing a number or the spacing here means
// changing the cases too.
const char* kPhysics = R"({
  "gravity": [0, -20],
  "ball": {"radius": 0.35, "mass": 1, "bounciness": 0.4, "friction": 0.1,
           "linearDrag": 0, "angularDrag": 0.05, "impulseForce": 35},
  "walls": {"bounciness": 0.5, "friction": 0}
})";

const char* kCourse = R"({
  "startPosition": [0, 8], "startHoopPosition": [0, -6], "cameraPosition": [0, 0],
  "orthographicSize": 10, "wallInnerX": 4.5, "wallThickness": 2,
  "gameOverDepth": 1, "gameOverHeight": 6
})";

// Swaps only the first match, so a fragment must be long enough to hit the intended entry first.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// One swap: physics picks the base text and parser, from and to are the fragments, and message is
// the whole expected error. The name becomes part of the test's name, so it must be unique and
// free of spaces.
struct BadCase {
    const char* name;
    bool physics;
    std::string from;
    std::string to;
    std::string message;
};

class BadSettings : public testing::TestWithParam<BadCase> {};

TEST_P(BadSettings, AreRefusedNamingTheEntry) {
    const BadCase& c = GetParam();
    std::string text = Replace(c.physics ? kPhysics : kCourse, c.from, c.to);
    try {
        if (c.physics) {
            PhysicsSettings::Parse(text, "physics.json");
        } else {
            CourseSettings::Parse(text, "course.json");
        }
        // Reached only if the parser threw nothing.
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Some cases depend on detail. MissingImpulse removes the comma as well, so the text stays valid
// JSON and the missing entry is what gets reported. The renamed walls entry is reported as
// unknown, not as missing. In the last case the hoop is 8 units below the start at y = 8, which is
// not more than 9; the base text has 14.
INSTANTIATE_TEST_SUITE_P(
    Round, BadSettings,
    testing::Values(
        BadCase{"NotJson", true, "{", "[", "physics.json: (file): not valid JSON"},
        BadCase{"MissingImpulse", true, ", \"impulseForce\": 35", "",
                "physics.json: ball: missing \"impulseForce\""},
        BadCase{"TextRadius", true, "\"radius\": 0.35", "\"radius\": \"big\"",
                "physics.json: ball.radius: expected a number"},
        BadCase{"BallTooBigForHoops", true, "\"radius\": 0.35", "\"radius\": 1.5",
                "physics.json: ball.radius: expected a number from 0.05 to 0.8"},
        BadCase{"GravityUp", true, "[0, -20]", "[0, 5]",
                "physics.json: gravity: must pull down (a negative y)"},
        BadCase{"UnknownEntry", true, "\"walls\"", "\"wall\"", "physics.json: wall: unknown entry"},
        BadCase{"ShortVector", false, "[0, -6]", "[0]",
                "course.json: startHoopPosition: expected a list of two numbers [x, y]"},
        BadCase{"NarrowWalls", false, "\"wallInnerX\": 4.5", "\"wallInnerX\": 3",
                "course.json: wallInnerX: expected a number from 4 to 20"},
        BadCase{"HoopAboveTheHangingBall", false, "[0, -6]", "[0, 0]",
                "course.json: startHoopPosition: must lie below the hanging ball (more than 9 "
                "units below startPosition)"}),
    [](const testing::TestParamInfo<BadCase>& param) { return param.param.name; });

TEST(RoundSettings, ShippedDataLoads) {
    GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    // Only signs and presence are checked, so designers can tune the numbers without breaking this
    // test.
    EXPECT_LT(data.physics.gravity.y, 0.0f);
    EXPECT_GT(data.physics.ball.impulseForce, 0.0f);
    EXPECT_FALSE(data.skins.empty());
    for (const AchievementPrefab& prefab : data.achievements.achievements) {
        if (prefab.IsBallRope()) {
            // Achievements of this kind must have their skin resolved to an object during loading.
            EXPECT_NE(prefab.unlockableSkin, nullptr);
        }
    }
}

TEST(RoundSettings, MissingFileIsNamed) {
    try {
        // The path given to Load is what appears as the file name in the message.
        PhysicsSettings::Load("/nonexistent/physics.json");
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/physics.json: (file): cannot be read");
    }
}

}  // namespace
