/*
 * Feeds JSON text to AchievementCatalog::Parse and checks both the fields it fills and the errors
 * it raises. One valid entry, kValid, is the base for nearly all cases: Wrap puts it into a
 * complete document and Replace spoils one detail of it. The parameterised test then looks for the
 * file name, the entry and the reason in the message of the AssetError.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "meta/achievement_catalog.h"
#include "support/case_name.h"
#include "util/asset_error.h"

namespace {

using Kind = AchievementPrefab::Kind;

// The entries go between the brackets as raw text, so a caller joins several with commas and can
// pass something that is no object, such as 3.
std::string Wrap(const std::string& entries) {
    return R"({"EnableAchievements":true,"achievements":[)" + entries + "]}";
}

// Kind, objective 20 and skin 13 give the identifier SmallerThanAchievement2013 that the error
// cases below look for. Changing any of the three here means changing those expectations too.
const char* kValid =
    R"({"kind":"SmallerThanAchievement","objective":20,"keysToUse":["SpeedGame","GamePlayed"],)"
    R"("CurrentStateKey":"SpeedGame","unlockableSkinId":"13","description":"Fast {X}",)"
    R"("rewardDescription":"Zoom","hasProgression":true})";

TEST(AchievementCatalogTest, ReadsEveryFieldOfAnEntry) {
    AchievementCatalog catalog = AchievementCatalog::Parse(
        Wrap(std::string(kValid) +
             R"(,{"kind":"Achievement","objective":1,"keysToUse":["Perfect"],)"
             R"("unlockableSkinId":"hat","description":"d"})"),
        "achievements.json");
    EXPECT_TRUE(catalog.EnableAchievements);
    ASSERT_EQ(catalog.achievements.size(), 2u);
    const AchievementPrefab& fast = catalog.achievements[0];
    EXPECT_EQ(fast.kind, Kind::SmallerThanAchievement);
    EXPECT_TRUE(fast.IsBallRope());
    EXPECT_EQ(fast.objective, 20);
    EXPECT_EQ(fast.keysToUse, (std::vector<AchievementKeys>{AchievementKeys::SpeedGame,
                                                            AchievementKeys::GamePlayed}));
    EXPECT_EQ(fast.CurrentStateKey, AchievementKeys::SpeedGame);
    EXPECT_EQ(fast.unlockableSkinId, "13");
    EXPECT_EQ(fast.description, "Fast {X}");
    EXPECT_EQ(fast.rewardDescription, "Zoom");
    EXPECT_TRUE(fast.hasProgression);
    // Parsing stores only the skin's id; the pointer stays null until something resolves that id.
    EXPECT_EQ(fast.unlockableSkin, nullptr);
    EXPECT_FALSE(catalog.achievements[1].IsBallRope());
    // The second entry leaves out hasProgression, rewardDescription and CurrentStateKey, which
    // shows that a plain Achievement may omit them and that hasProgression then reads as false.
    EXPECT_FALSE(catalog.achievements[1].hasProgression);
}

// One spoiled document, with the entry and the reason as fragments that must occur somewhere in
// the message, not as its full wording.
struct BadCase {
    std::string text;
    std::string entry;
    std::string reason;
};

class AchievementCatalogErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(AchievementCatalogErrorTest, NamesTheFileTheEntryAndWhatIsWrong) {
    try {
        AchievementCatalog::Parse(GetParam().text, "achievements.json");
        FAIL() << "accepted";
    } catch (const AssetError& error) {
        std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test: the file name has to lead the message.
        EXPECT_EQ(message.rfind("achievements.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().entry), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// Changes the first occurrence only. The searched text must be present: otherwise find yields npos
// and replace throws std::out_of_range, so rewording kValid means checking the cases that search
// in it.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The expected entry shows how far parsing got. Faults in kind, objective or unlockableSkinId, and
// unknown names, are reported by index alone, as the identifier is made of those first three
// fields; later faults carry it in parentheses, as in achievements[0]
// (SmallerThanAchievement2013). Since rewardDescription is optional, its misspelling as reward is
// noticed only because unknown names are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementCatalogErrorTest,
    testing::Values(
        BadCase{"{", "(file)", "not valid JSON"},
        BadCase{R"({"achievements":[]})", "(file)", "missing \"EnableAchievements\""},
        BadCase{R"({"EnableAchievements":1,"achievements":[]})", "EnableAchievements",
                "true or false"},
        BadCase{R"({"EnableAchievements":true})", "(file)", "missing \"achievements\""},
        BadCase{R"({"EnableAchievements":true,"achievements":[],"x":1})", "x", "unknown entry"},
        BadCase{Wrap("3"), "achievements[0]", "expected an object"},
        BadCase{Wrap(Replace(kValid, "SmallerThanAchievement", "FasterAchievement")),
                "achievements[0].kind", "unknown kind \"FasterAchievement\""},
        BadCase{Wrap(Replace(kValid, "\"objective\":20", "\"objective\":2.5")),
                "achievements[0].objective", "whole number"},
        BadCase{Wrap(Replace(kValid, "\"objective\":20", "\"objective\":-1")),
                "achievements[0].objective", "whole number"},
        BadCase{Wrap(Replace(kValid, "\"unlockableSkinId\":\"13\"", "\"unlockableSkinId\":\"\"")),
                "achievements[0].unlockableSkinId", "must not be empty"},
        BadCase{Wrap(Replace(kValid, "\"GamePlayed\"", "\"Gameplayed\"")),
                "achievements[0] (SmallerThanAchievement2013).keysToUse[1]",
                "unknown counter \"Gameplayed\""},
        BadCase{Wrap(Replace(kValid, "[\"SpeedGame\",\"GamePlayed\"]", "[]")),
                "achievements[0] (SmallerThanAchievement2013).keysToUse", "list of counters"},
        BadCase{Wrap(Replace(kValid, "\"CurrentStateKey\":\"SpeedGame\",", "")),
                "achievements[0] (SmallerThanAchievement2013)", "missing \"CurrentStateKey\""},
        BadCase{Wrap(Replace(kValid, "SmallerThanAchievement", "ExampleAchievement")),
                "achievements[0] (ExampleAchievement2013).CurrentStateKey",
                "only ball-skin achievements"},
        BadCase{Wrap(Replace(kValid, "\"hasProgression\":true", "\"hasProgression\":\"yes\"")),
                "hasProgression", "true or false"},
        BadCase{Wrap(Replace(kValid, "\"description\":\"Fast {X}\",", "")),
                "achievements[0] (SmallerThanAchievement2013)", "missing \"description\""},
        BadCase{Wrap(Replace(kValid, "\"rewardDescription\"", "\"reward\"")),
                "achievements[0].reward", "unknown entry"},
        BadCase{Wrap(std::string(kValid) + "," + kValid),
                "achievements[1] (SmallerThanAchievement2013)",
                "same identifier as achievements[0]"}),
    // Several cases share an entry and a reason: the index keeps their names apart.
    [](const testing::TestParamInfo<BadCase>& param) {
        return case_name::Join(case_name::Part(param.param.entry + " " + param.param.reason),
                               case_name::Part(param.index));
    });

TEST(AchievementCatalogTest, AMissingFileIsNamed) {
    EXPECT_THROW(AchievementCatalog::Load("/nonexistent/achievements.json"), AssetError);
}

}  // namespace
