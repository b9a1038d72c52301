/*
 * Checks the shipped achievement and inventory files against each other and against the counters
 * in code, so an edit to the data that breaks a link fails here. The files are loaded through the
 * same catalogue types that the tests then walk. Ids and kinds are gathered into sets first, and
 * the expectations are then asked of those sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "meta/achievement_catalog.h"
#include "meta/skin_parameter.h"

namespace {

using Keys = AchievementKeys;
using Kind = AchievementPrefab::Kind;

// The directory is fixed at compile time, so the tests do not depend on the working directory.
const std::string kAssets = HOOPDROP_ASSETS_DIR;

TEST(DesignerDataTest, EveryWrittenCounterDrivesAnAchievementWithItsOwnSkin) {
    AchievementCatalog catalog = AchievementCatalog::Load(kAssets + "/achievements.json");
    EXPECT_TRUE(catalog.EnableAchievements);

    std::set<Keys> driven;
    std::set<Kind> kinds;
    std::set<std::string> skins;
    for (const AchievementPrefab& prefab : catalog.achievements) {
        EXPECT_NE(prefab.description.find("{X}"), std::string::npos) << prefab.description;
        // insert() reports false in second when the id is already there, so two achievements
        // sharing a reward fail on the later one.
        EXPECT_TRUE(skins.insert(prefab.unlockableSkinId).second) << prefab.unlockableSkinId;
        kinds.insert(prefab.kind);
        if (prefab.IsBallRope()) {
            driven.insert(prefab.CurrentStateKey);
            // It evaluates itself when its own state counter is written.
            EXPECT_NE(
                std::find(prefab.keysToUse.begin(), prefab.keysToUse.end(), prefab.CurrentStateKey),
                prefab.keysToUse.end());
        }
        if (prefab.kind == Kind::ExampleAchievement) driven.insert(Keys::Example);
    }
    // Walks the enumerators by number from 0 up to Example. A key declared after Example would not
    // be visited, so the bound has to move if the enum grows past it.
    for (int key = 0; key <= static_cast<int>(Keys::Example); ++key) {
        auto counter = static_cast<Keys>(key);
        if (counter == Keys::PlayedSkins) continue;  // nothing writes it
        EXPECT_TRUE(driven.count(counter)) << AchievementKeyName(counter);
    }
    // Guards against a kind disappearing from the data, which would leave its evaluation without a
    // shipped user.
    for (Kind kind :
         {Kind::BallRopeAchievement, Kind::SmallerThanAchievement, Kind::EqualsThanAchievement}) {
        EXPECT_TRUE(kinds.count(kind)) << AchievementPrefab::KindName(kind);
    }
}

TEST(DesignerDataTest, AchievementSkinsExistInTheirCatalogues) {
    AchievementCatalog catalog = AchievementCatalog::Load(kAssets + "/achievements.json");
    SkinParameter inventory = SkinParameter::Load(kAssets + "/inventory.json");
    std::set<std::string> inventoryIds;
    for (const SkinParameter::Skin& skin : inventory.skins)
        inventoryIds.insert(skin.id);
    // The ball catalogue's identifiers: "default" and "1" to "15"; "10" is the pig ball whose
    // streak is a counter, so it is never itself an achievement's reward, nor is "default".
    std::set<std::string> ballIds = {"default"};
    for (int i = 1; i <= 15; ++i)
        ballIds.insert(std::to_string(i));
    for (const AchievementPrefab& prefab : catalog.achievements) {
        // The two families take rewards from different catalogues: ball and rope achievements name
        // a ball, the rest name an inventory skin. An id such as "3" is therefore valid for the
        // first family even if the inventory lacks it.
        if (prefab.IsBallRope()) {
            EXPECT_TRUE(ballIds.count(prefab.unlockableSkinId)) << prefab.unlockableSkinId;
            EXPECT_NE(prefab.unlockableSkinId, "default");
            EXPECT_NE(prefab.unlockableSkinId, "10");
        } else {
            EXPECT_TRUE(inventoryIds.count(prefab.unlockableSkinId)) << prefab.unlockableSkinId;
        }
    }
}

TEST(DesignerDataTest, TheInventoryHasADefaultSkin) {
    SkinParameter inventory = SkinParameter::Load(kAssets + "/inventory.json");
    int defaults = 0;
    // The flag adds as 0 or 1, so the sum is the number of defaults: none gives 0 and a duplicate
    // gives 2, and both fail.
    for (const SkinParameter::Skin& skin : inventory.skins)
        defaults += skin.defaultSkin;
    EXPECT_EQ(defaults, 1);
}

}  // namespace
