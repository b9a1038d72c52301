/*
 * Checks how skin catalogues are read from JSON, first with text built here and then with the
 * shipped catalogue. Skin and Catalogue write a small valid text, and Replace spoils one spot of
 * it, so that a refusal can be traced to that single change. A refused text must raise an
 * AssetError that starts with the file and the path of the entry. The tests on the shipped skins
 * run in an engine scene, because they also create the skin objects.
 */
#include "game/ball_parameters_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "game/ball_parameters.h"
#include "game/ball_skin.h"
#include "game/ball_test_scene.h"
#include "game/poop_ball.h"
#include "game/robot_ball.h"
#include "game/use_skin.h"
#include "util/asset_error.h"

namespace {

/// A valid skin with `skinMembers` added.
std::string Skin(const std::string& skinMembers = "", const std::string& id = "default") {
    // The extra members go in directly before the closing brace, so a non-empty `skinMembers` has
    // to begin with a comma.
    return R"({"id": ")" + id + R"(", "trailAnchorOffset": 0.3, "anchorScale": 0.4,
        "ball": {"pattern": "plain", "main": "#FFFFFF", "accent": "#EEEEEE"},
        "hoop": "#FF0000",
        "decorations": [{"shape": "cloud_0", "color": "#FFFFFF40", "scale": 1.5}],
        "colors": {"ropeColor": "#FFFFFF", "ropeFireColor": "#FF8000", "hoopColorEffect": "#FFFFFF",
            "outerWallColor": "#101010", "innerWallColor": "#202020", "innerGlowColor": "#30303080",
            "trailNormalColor": "#FFFFFF", "trailBounceColor": "#FFFF00",
            "bounceTextColor": "#FFFF00", "bounceTextShadowColor": "#808000",
            "perfectTextColor": "#00FFFF", "perfectTextShadowColor": "#008080",
            "anchorColor": "#FFFFFF", "anchorFireColor": "#FF8000"})" +
           skinMembers + "}";
}

// A catalogue of one skin. With an id other than "default" it becomes the case of a catalogue
// without a default skin.
std::string Catalogue(const std::string& skinMembers = "", const std::string& id = "default") {
    return R"({"skins": [)" + Skin(skinMembers, id) + "]}";
}

TEST(BallParametersLoaderTest, ReadsEveryValueOfASkin) {
    auto skins = ParseBallParameters(Catalogue(R"(, "lockWallSpriteRotation": true)"), "s.json");
    ASSERT_EQ(skins.size(), 1u);
    const BallParameters& skin = *skins[0];
    EXPECT_EQ(skin.id, "default");
    EXPECT_FLOAT_EQ(skin.trailAnchorOffset, 0.3f);
    EXPECT_FLOAT_EQ(skin.anchorScale, 0.4f);
    EXPECT_TRUE(skin.lockWallSpriteRotation);
    // Two hex digits make one channel: 30 is 48 and 80 is 128, each over 255. The fourth pair is
    // alpha; a colour of three pairs, like the next one, gets alpha 1.
    EXPECT_EQ(skin.innerGlowColor,
              engine::Color(48 / 255.0f, 48 / 255.0f, 48 / 255.0f, 128 / 255.0f));
    EXPECT_EQ(skin.ropeFireColor, engine::Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    // The single decoration of the text gives one wall sprite and leaves the list for the sides
    // empty.
    ASSERT_EQ(skin.wallSprites.size(), 1u);
    EXPECT_TRUE(skin.wallSpritesSide.empty());
    // A scale of 1.5 makes the cloud 1.5 times as large in the world.
    EXPECT_NEAR(skin.wallSprites[0]->GetSize().x, 4.0f * 1.5f, 1e-3f);
    for (const auto& sprite : {skin.uiImage, skin.hoopBackSprite, skin.hoopFrontSprite,
                               skin.anchorSprite, skin.anchorFireSprite}) {
        EXPECT_NE(sprite, nullptr);
    }
    EXPECT_TRUE(static_cast<bool>(skin.prefab));
}

// A spoilt catalogue and the refusal it must cause. `name` becomes part of the test name, so it
// holds only letters; `entry` is the path to the faulty value; `reason` is a piece of the message
// and may be empty.
struct BadCase {
    const char* name;
    std::string text;
    std::string entry;
    std::string reason;
};

class BallParametersLoaderBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(BallParametersLoaderBadTest, RefusesWithFileEntryAndReason) {
    const BadCase& c = GetParam();
    try {
        ParseBallParameters(c.text, "skins.json");
        // Reached only if the text was accepted. An exception of another type passes the catch
        // below and fails the test too.
        FAIL() << "accepted";
    } catch (const AssetError& error) {
        std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(message.rfind("skins.json: " + c.entry + ": ", 0), 0u) << message;
        // An empty reason is found in every message; for those cases the path alone is checked.
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// Changes the first occurrence only. `from` must be in the text, otherwise find returns npos and
// replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Each case spoils one thing. The bad colour is searched together with the key after it, because
// "#FF8000" also stands at anchorFireColor. A misspelt key is reported under the name that is
// missing, and a repeated id at the second skin, skins[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, BallParametersLoaderBadTest,
    testing::Values(
        BadCase{"NoSkinList", R"({"skins": []})", "skins", "at least one skin"},
        BadCase{"NoDefault", Catalogue("", "1"), "skins", "\"default\""},
        BadCase{"BadColour",
                Replace(Catalogue(), "#FF8000\", \"hoopColorEffect", "#F80\", \"hoopColorEffect"),
                "skins[0].colors.ropeFireColor", "#RRGGBB"},
        BadCase{"UnknownColour", Replace(Catalogue(), "\"ropeColor\"", "\"ropeColour\""),
                "skins[0].colors.ropeColor", "is missing"},
        BadCase{"UnknownPattern", Replace(Catalogue(), "\"plain\"", "\"plaid\""),
                "skins[0].ball.pattern", "\"plaid\" is not one of"},
        BadCase{"UnknownShape", Replace(Catalogue(), "cloud_0", "cloud_9"),
                "skins[0].decorations[0].shape", "\"cloud_9\""},
        BadCase{
            "NoDecoration",
            Replace(Catalogue(), R"({"shape": "cloud_0", "color": "#FFFFFF40", "scale": 1.5})", ""),
            "skins[0]", "at least one decoration"},
        BadCase{"UnknownMember", Catalogue(R"(, "speed": 3)"), "skins[0].speed", ""},
        BadCase{"WrongType",
                Replace(Catalogue(), "\"anchorScale\": 0.4", "\"anchorScale\": \"big\""),
                "skins[0].anchorScale", ""},
        BadCase{"UnknownAddOn", Catalogue(R"(, "addOn": "wings")"), "skins[0].addOn", "\"wings\""},
        BadCase{"ScoreWithoutText", Catalogue(R"(, "addOn": "score")"), "skins[0].ball.text",
                "score add-on"},
        BadCase{"DuplicateId", R"({"skins": [)" + Skin() + ", " + Skin() + "]}", "skins[1].id",
                "used twice"}),
    [](const testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

// Text that breaks off must raise the same exception type as a bad value, so one catch covers
// both.
TEST(BallParametersLoaderTest, NotJsonNamesTheFile) {
    EXPECT_THROW(ParseBallParameters("{skins", "skins.json"), AssetError);
}

class SkinCatalogueTest : public EngineTest {};

TEST_F(SkinCatalogueTest, TheShippedCatalogueHasTwelveOrMoreCompleteDistinctSkins) {
    const auto& skins = ball_test::Skins();
    ASSERT_GE(skins.size(), 12u);
    std::set<std::string> ids;
    // A set keeps equal colours once, so its size equals the number of skins only if no two share
    // a colour. Alpha is left out: a difference in alpha alone does not count.
    std::set<std::tuple<float, float, float>> backgrounds;
    for (const auto& skin : skins) {
        SCOPED_TRACE(skin->id);
        ids.insert(skin->id);
        const engine::Color& c = skin->innerWallColor;
        backgrounds.insert({c.r, c.g, c.b});
        // Either list may be empty, but not both, or there would be no sprite for the background.
        EXPECT_FALSE(skin->wallSprites.empty() && skin->wallSpritesSide.empty());
        EXPECT_NE(skin->uiImage, nullptr);
        EXPECT_NE(skin->hoopBackSprite, nullptr);
        EXPECT_NE(skin->anchorFireSprite, nullptr);
        EXPECT_GT(skin->ropeColor.a, 0.0f);
        EXPECT_GT(skin->innerWallColor.a, 0.0f);
    }
    EXPECT_TRUE(ids.contains("default"));
    EXPECT_TRUE(ids.contains("10"));
    EXPECT_EQ(backgrounds.size(), skins.size()) << "every skin has its own play-area colour";
}

TEST_F(SkinCatalogueTest, SkinObjectsCarryTheirAddOns) {
    int flies = 0;
    int scores = 0;
    for (const auto& skin : ball_test::Skins()) {
        // The add-on is searched in the whole object, root and children. The counts below then
        // show that the shipped skins use both kinds at least once.
        engine::GameObject* object = GetScene().Instantiate(skin->prefab);
        ASSERT_NE(object->GetComponent<BallSkin>(), nullptr) << skin->id;
        if (object->GetComponentInChildren<PoopBall>()) ++flies;
        if (object->GetComponentInChildren<RobotBall>()) ++scores;
    }
    EXPECT_GE(flies, 1);
    EXPECT_GE(scores, 1);
}

}  // namespace
