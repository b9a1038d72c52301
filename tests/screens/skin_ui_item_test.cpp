/*
 * Taps single entries of the skin list and checks the outcome by their state: an unlocked skin is
 * selected, a locked achievement skin opens its description, another locked skin does nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "screens/screens_fixture.h"
#include "screens/skin_ui_item.h"
#include "screens/skin_unlock_description.h"

namespace {

class SkinUIItemTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Without this the achievement skins 5 and 7 would not be listed and Entry could not find
        // them.
        features.EnableAchievements = true;
    }

    // A missing id is reported as a failure, and the first entry is returned so that the reference
    // is still valid; the list must not be empty.
    SkinUIItem& Entry(const std::string& id) {
        for (const auto& item : UI().skins) {
            if (item && item->id() == id) return *item;
        }
        ADD_FAILURE() << "no entry " << id;
        return *UI().skins.front();
    }
    bool DescriptionShown() { return Refs().skinUnlockDescription->GetGameObject().IsActiveSelf(); }
};

TEST_F(SkinUIItemTest, ALockedSkinWithoutAnAchievementShowsNoBadgeAndIgnoresTaps) {
    Load();
    SkinUIItem& entry = Entry("1");
    EXPECT_FALSE(entry.isUnlockableByAchievements);
    EXPECT_FALSE(entry.references.achievement->IsActiveSelf());
    EXPECT_EQ(entry.references.skinImage->GetColor(), entry.references.lockedColor);
    entry.CALLBACK_BUTTON_SelectSkin();
    // The description is checked as well, because a locked skin could react to a tap in either
    // way.
    EXPECT_EQ(Game().selectedSkin, "default");
    EXPECT_FALSE(DescriptionShown());
}

TEST_F(SkinUIItemTest, ALockedAchievementSkinShowsTheBadgeAndATapOpensItsDescription) {
    Load();
    SkinUIItem& entry = Entry("5");
    EXPECT_TRUE(entry.isUnlockableByAchievements);
    EXPECT_TRUE(entry.references.achievement->IsActiveSelf());
    entry.CALLBACK_BUTTON_SelectSkin();
    EXPECT_TRUE(DescriptionShown());
    EXPECT_EQ(Game().selectedSkin, "default");
}

TEST_F(SkinUIItemTest, AnUnlockedAchievementSkinHasNoBadgeAndATapSelectsIt) {
    Prefs().SetInt("Skin_7", 1);
    Load();
    SkinUIItem& entry = Entry("7");
    EXPECT_FALSE(entry.references.achievement->IsActiveSelf());
    EXPECT_EQ(entry.references.skinImage->GetColor(), entry.references.unlockedColor);
    entry.CALLBACK_BUTTON_SelectSkin();
    EXPECT_EQ(Game().selectedSkin, "7");
    // The choice is also stored in the preferences, under the same key that Load() reads the
    // current skin from.
    EXPECT_EQ(Prefs().GetString("Skin"), "7");
    // Looked up again, so the check reads the entry now in the list.
    EXPECT_TRUE(Entry("7").references.coche->IsActiveSelf());
    EXPECT_FALSE(Entry("default").references.coche->IsActiveSelf());
    EXPECT_FALSE(DescriptionShown());
}

TEST_F(SkinUIItemTest, TheDescriptionControlAlwaysOpensTheDescription) {
    Load();
    // The default skin is unlocked and has no achievement, yet its description opens: unlike a tap
    // on the entry, this control does not depend on the lock.
    Entry("default").CALLBACK_BUTTON_ShowDescription();
    EXPECT_TRUE(DescriptionShown());
}

}  // namespace
