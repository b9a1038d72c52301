/*
 * Tests the feature catalogue in two ways: broken JSON given as text must raise an AssetError that
 * pinpoints the fault, and the features.json in the assets folder must offer the expected cohorts.
 * The second test ties the data file to the code, so adding, renaming or removing a group there
 * means changing the set here.
 */
#include "app/feature_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "util/asset_error.h"

namespace {

TEST(FeatureCatalogTest, MalformedDataNamesTheFileTheEntryAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages read as file, entry, fault. The file name is just the label passed to Parse, and
    // "(file)" stands in when no entry can be blamed. Features are given by zero-based index and
    // name, so the second "a" is features[1] (a).
    const Case cases[] = {
        {"{", "f.json: (file): not valid JSON"},
        {R"({"default": {"EnableLevelMod": true}})",
         "f.json: default.EnableLevelMod: unknown flag"},
        {R"({"default": {"EnableLevelMode": 1}})",
         "f.json: default.EnableLevelMode: expected true or false"},
        {R"({"features": [{"name": "a", "state": "Done", "settings": {}}]})",
         "f.json: features[0] (a).state: expected \"Testing\" or \"Validated\""},
        {R"({"features": [{"name": "a", "state": "Testing"}]})",
         "f.json: features[0] (a): missing \"settings\""},
        {R"({"features": [{"name": "a", "state": "Testing", "settings": {}},
                          {"name": "a", "state": "Testing", "settings": {}}]})",
         "f.json: features[1] (a): duplicate name"},
        {R"({"extra": 1})", "f.json: extra: unknown entry"},
    };
    for (const Case& c : cases) {
        try {
            FeatureCatalog::Parse(c.text, "f.json");
            // Without this, a document that parsed without complaint would pass the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(FeatureCatalogTest, TheShippedCatalogOffersEveryCohort) {
    FeatureCatalog catalog =
        FeatureCatalog::Load(std::filesystem::path(HOOPDROP_ASSETS_DIR) / "features.json");
    std::set<std::string> groups;
    for (const auto& feature : catalog.GetFeatures()) {
        EXPECT_EQ(feature.state, AstractFeature::State::Testing);
        groups.insert(feature.ABGroup);
        if (feature.ABGroup == "everything") {
            const FeatureSettings& s = *feature.settings;
            EXPECT_TRUE(s.EnableAchievements && s.EnableAltRVNoLock && s.EnableLevelCapLength &&
                        s.EnableAlternateRVPlacement && s.EnableLevelMode && s.EnableLeaderboard &&
                        s.EnableAlternateUnlockSkinCurve && s.EnableBiggerHoops &&
                        s.EnableAlternateUI);
            // The two advert flags stay off even in this group, so InterstitialConditions::For
            // gives it the same conditions as with no flags set.
            EXPECT_FALSE(s.EnableAlternateAdFrequency || s.EnableAgressiveAdFrequency);
        }
    }
    // Equality catches both missing and extra groups. It also guards the checks above, which would
    // be skipped silently if "everything" were absent.
    EXPECT_EQ(groups, (std::set<std::string>{"level", "leaderboard", "achievements", "alt-ui",
                                             "bigger-hoops", "alt-skin-curve", "alt-rv",
                                             "ads-aggressive", "ads-alternate", "everything"}));
}

}  // namespace
