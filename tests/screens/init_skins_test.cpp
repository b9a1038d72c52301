/*
 * Checks which skins the list holds, in what order, and which entry carries the selection mark.
 * Preferences named Skin_ plus an id unlock skins, and they are stored before Load() because the
 * list is built with the scene. Later rebuilds, direct or through the closing pop-up, destroy the
 * old entries, which the tests observe through handles that become empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/ball_manager.h"
#include "meta/achievement_prefab.h"
#include "screens/skin_ui_item.h"
#include "screens_fixture.h"

namespace {

class InitSkinsTest : public ScreensTest {
protected:
    // Ids in list order with duplicates kept. Empty handles, left by destroyed entries, are
    // skipped.
    std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        for (const auto& item : UI().skins) {
            if (item) ids.push_back(item->id());
        }
        return ids;
    }
};

TEST_F(InitSkinsTest, UnlockedBeforeLockedAndCatalogueSkinsBeforeAchievementSkinsInEachGroup) {
    features.EnableAchievements = true;
    for (const char* id : {"10", "3", "12"})
        Prefs().SetInt(std::string("Skin_") + id, 1);
    Load();
    // Catalogue order: default, 1..29; achievement order names 5 3 2 13 7 8 9 12 11 14 4 6 15;
    // 16..29 are progression skins.
    std::vector<std::string> expected = {"default", "10", "3",  "12", "1",  "16", "17", "18",
                                         "19",      "20", "21", "22", "23", "24", "25", "26",
                                         "27",      "28", "29", "5",  "2",  "13", "7",  "8",
                                         "9",       "11", "14", "4",  "6",  "15"};
    // Unlocked: default and 10 from the catalogue, then 3 before 12 in achievement order. Locked
    // skins repeat the same split, which makes 4 + 26 = 30 entries.
    EXPECT_EQ(Listed(), expected);
}

TEST_F(InitSkinsTest, WithoutAchievementsTheirSkinsAreNotListed) {
    // Skin 3 is unlocked yet must be missing: without achievements, being unlocked does not bring
    // it into the list.
    Prefs().SetInt("Skin_3", 1);
    Load();
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"default", "1", "10", "16", "17", "18", "19", "20", "21",
                                        "22", "23", "24", "25", "26", "27", "28", "29"}));
}

TEST_F(InitSkinsTest, ASkinNamedByTwoAchievementsIsListedTwice) {
    features.EnableAchievements = true;
    // A private copy is loaded, because the fixture's data is shared by the tests of the suite and
    // must not be changed.
    GameData data = GameData::Load(HOOPDROP_ASSETS_DIR);
    AchievementPrefab second = data.achievements.achievements.front();  // names skin 5
    second.objective = 10;
    data.achievements.achievements.push_back(second);
    Load(&data);
    std::vector<std::string> listed = Listed();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "5"), 2);
    // The added achievement is last in order and skin 5 is locked, so its second entry closes the
    // list.
    EXPECT_EQ(listed.back(), "5");
}

TEST_F(InitSkinsTest, ARebuildReplacesTheEntriesAndSelectionMarksExactlyOne) {
    features.EnableAchievements = true;
    Load();
    std::vector<engine::Handle<SkinUIItem>> before = UI().skins;
    UI().InitSkins(BallManager::Instance()->ballParameters);
    // The old entries are gone only after a frame has run, so the handles are checked after this
    // step.
    StepFrames(1);
    for (const auto& old : before)
        EXPECT_FALSE(old) << "destroyed by the rebuild";
    ASSERT_EQ(UI().skins.size(), 30u);

    UI().SelectSkin("10");
    int selected = 0;
    for (const auto& item : UI().skins) {
        bool mark = item->references.coche->IsActiveSelf();
        selected += mark;
        EXPECT_EQ(mark, item->id() == "10");
        EXPECT_EQ(item->references.backgroundImage->GetColor(),
                  mark ? item->references.backgroundSelectedColor
                       : item->references.backgroundUnselectedColor);
    }
    EXPECT_EQ(selected, 1);
    // The capital letter matches no id, and selecting an unknown id clears the earlier mark
    // instead of keeping it.
    UI().SelectSkin("Default");
    for (const auto& item : UI().skins)
        EXPECT_FALSE(item->references.coche->IsActiveSelf()) << "ids match exactly";
}

}  // namespace

// The unlock pop-up rebuilds the list when it closes; the skin in use must still read as the
// selected one, whichever skin that is.
TEST_F(InitSkinsTest, TheCurrentSkinStaysSelectedWhenTheUnlockPopUpRebuildsTheList) {
    features.EnableAchievements = true;
    for (const char* current : {"default", "10"}) {
        SCOPED_TRACE(current);
        // Each pass needs a fresh engine with its own preferences. The features belong to the
        // fixture and are not reset here.
        SetUp();
        features.EnableAchievements = true;
        Prefs().SetInt("Skin_10", 1);
        Prefs().SetString("Skin", current);
        Load();
        std::vector<engine::Handle<SkinUIItem>> before = UI().skins;
        UI().ShowUnlockSkinPopUp(*BallManager::Instance()->GetBallWithId("7"));
        StepFrames(20);
        Refs().skinUnlockPopup->Hide();
        StepFrames(40);
        // Without this check the loop below could pass on the old entries, whose marks were right
        // before the pop-up.
        ASSERT_FALSE(before.front()) << "the close rebuilt the list";
        for (const auto& item : UI().skins) {
            EXPECT_EQ(item->references.coche->IsActiveSelf(), item->id() == current) << item->id();
        }
    }
}
