/*
 * Checks that the shared pixel cache never returns a picture painted in other colours. Balls and
 * tinted clouds are first painted with no cache to get reference pixels, then requested twice with
 * a cache in a temporary folder and compared. The number of files left shows how many entries were
 * stored.
 */
#include "game/skin_art.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_pixel_cache.h"

namespace {

using engine::SpritePixelCache;

class SkinArtCacheTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hoopdrop-art-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // The cache is shared by the whole process, so it is removed before its folder is deleted
        // and does not leak into other tests.
        SpritePixelCache::SetShared(nullptr);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
};

TEST_F(SkinArtCacheTest, ABallOfOtherColoursOrATintOfOtherColoursIsRepainted) {
    // Painted without a cache: what every cached picture must equal.
    const engine::Color red{0.9f, 0.1f, 0.1f}, blue{0.1f, 0.2f, 0.9f}, green{0.1f, 0.8f, 0.2f};
    auto fresh = [&](engine::Color main) {
        return skin_art::Ball(skin_art::BallPattern::Stripes, main, blue)->GetPixels();
    };
    const std::vector<uint8_t> redBall = fresh(red);
    const std::vector<uint8_t> greenBall = fresh(green);
    // If both colours gave the same pixels, a mixed-up entry would go unnoticed.
    ASSERT_NE(redBall, greenBall);
    const std::vector<uint8_t> redCloud = skin_art::Tinted("cloud_0", red, 1.0f)->GetPixels();
    const std::vector<uint8_t> greenCloud = skin_art::Tinted("cloud_0", green, 2.0f)->GetPixels();
    ASSERT_NE(redCloud, greenCloud);

    SpritePixelCache::SetShared(std::make_unique<SpritePixelCache>(folder_, "code"));
    // The first round fills the cache and the second asks for the same pictures again; both must
    // match the references.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(fresh(red), redBall) << "start " << start;
        EXPECT_EQ(fresh(green), greenBall) << "start " << start;
        EXPECT_EQ(skin_art::Tinted("cloud_0", red, 1.0f)->GetPixels(), redCloud);
        EXPECT_EQ(skin_art::Tinted("cloud_0", green, 2.0f)->GetPixels(), greenCloud);
    }
    size_t entries = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder_))
        entries += item.is_regular_file();
    // Two balls and two tints: fewer files would mean a shared entry, more would mean that the
    // second round stored again.
    EXPECT_EQ(entries, 4u) << "one for each ball and tint";
}

}  // namespace
