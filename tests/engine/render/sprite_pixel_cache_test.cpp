/*
 * Checks that painted sprite pixels are kept on disk under a key and a code string, and are read
 * back instead of painted again. Deferred sprites reach the cache through a process-wide shared
 * pointer that each test sets, while the fixture counts how often a painter runs. That count tells
 * a read from a repaint, since both give the same pixels. Damaged entries, dropped pixels and an
 * unwritable folder must all end in the right picture, at worst by painting it again.
 */
#include "engine/render/sprite_pixel_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace {

using engine::Sprite;
using engine::SpritePixelCache;

// A file that cannot be opened gives an empty vector, which is why the caller checks that its
// first read is not empty.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

/// 3 x 2 pixels, each byte telling its place and `seed`.
std::vector<uint8_t> Picture(uint8_t seed) {
    // The 24 bytes step by 7, so with seed 1 they run 1, 8, 15 up to 162. No two are equal, and
    // swapped or shifted pixels would show.
    std::vector<uint8_t> rgba(3 * 2 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(seed + i * 7);
    return rgba;
}

class SpritePixelCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a
        // modifiable string. Each test gets a fresh folder.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hoopdrop-art-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // The shared cache outlives the fixture, so it is dropped before its folder goes and
        // cannot leak into the next test.
        SpritePixelCache::SetShared(nullptr);
        std::filesystem::remove_all(folder_);
    }

    /// A keyed deferred sprite of 3 x 2 pixels whose painting is counted.
    std::shared_ptr<const Sprite> Counted(const std::string& key, uint8_t seed) {
        // The painter captures the fixture, so a sprite must not be painted after its test has
        // ended.
        return Sprite::MakeDeferred(
            "counted", 3, 2,
            [this, seed] {
                ++paints_;
                return Picture(seed);
            },
            100.0f, {0.5f, 0.5f}, {}, key);
    }

    std::filesystem::path folder_;
    int paints_ = 0;
};

TEST_F(SpritePixelCacheTest, APaintedSpriteIsStoredAndReadInsteadOfPaintedAgain) {
    SpritePixelCache::SetShared(std::make_unique<SpritePixelCache>(folder_, "code 1"));
    EXPECT_EQ(Counted("disc/red", 1)->GetPixels(), Picture(1));
    EXPECT_EQ(paints_, 1);
    // A later start: a new sprite of the same key.
    EXPECT_EQ(Counted("disc/red", 1)->GetPixels(), Picture(1));
    EXPECT_EQ(paints_, 1) << "read, not painted";

    // Another key, or the same key painted by other code, is painted.
    EXPECT_EQ(Counted("disc/blue", 2)->GetPixels(), Picture(2));
    EXPECT_EQ(paints_, 2);
    SpritePixelCache::SetShared(std::make_unique<SpritePixelCache>(folder_, "code 2"));
    // Seed 3 differs from the seed 1 picture stored under this key, so reading the old code's
    // entry would fail on the pixels as well as on the count.
    EXPECT_EQ(Counted("disc/red", 3)->GetPixels(), Picture(3));
    EXPECT_EQ(paints_, 3);
    // The first entry stored for the new code removed the old code's entries.
    EXPECT_FALSE(std::filesystem::exists(SpritePixelCache(folder_, "code 1").PathOf("disc/blue")));

    // Without a key, or without a cache, nothing is stored.
    EXPECT_EQ(Counted("", 4)->GetPixels(), Picture(4));
    // Two sprites with an empty key are both painted, taking the count from 3 to 5.
    EXPECT_EQ(Counted("", 4)->GetPixels(), Picture(4));
    EXPECT_EQ(paints_, 5);
    SpritePixelCache::SetShared(nullptr);
    // An entry for this key is still on disk, but without a shared cache it is not consulted.
    EXPECT_EQ(Counted("disc/red", 3)->GetPixels(), Picture(3));
    EXPECT_EQ(paints_, 6);
}

TEST_F(SpritePixelCacheTest, ADamagedOrForeignEntryIsRepaintedAndStoredAgain) {
    // Uses the same folder and code as the shared cache set further down, so both refer to the
    // same entry file.
    SpritePixelCache cache(folder_, "code");
    ASSERT_TRUE(cache.Store("disc", 3, 2, Picture(1)));
    const std::filesystem::path path = cache.PathOf("disc");
    const std::vector<uint8_t> whole = ReadFile(path);
    ASSERT_FALSE(whole.empty());

    struct Case {
        const char* name;
        // Takes the bytes by value, so each case damages its own copy and the whole entry stays
        // intact for comparison.
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> damage;
    };
    // The offsets follow the entry's layout: magic at byte 0, size at 8, key at 20, pixels near
    // the end and the checksum last. A change to the format must move them too. The foreign case
    // keeps the length, so a length check alone cannot reject it.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }},
        {"cut short", [](std::vector<uint8_t> b) { return b.resize(b.size() - 1), b; }},
        {"longer", [](std::vector<uint8_t> b) { return b.push_back(0), b; }},
        {"a pixel changed", [](std::vector<uint8_t> b) { return b[b.size() - 12] ^= 1, b; }},
        {"the checksum changed", [](std::vector<uint8_t> b) { return b.back() ^= 1, b; }},
        {"another magic", [](std::vector<uint8_t> b) { return b[0] = 'x', b; }},
        {"another size", [](std::vector<uint8_t> b) { return b[8] = 6, b; }},
        {"another key", [](std::vector<uint8_t> b) { return b[20] ^= 1, b; }},
        {"foreign", [](std::vector<uint8_t> b) { return std::vector<uint8_t>(b.size(), 'z'); }},
    };
    SpritePixelCache::SetShared(std::make_unique<SpritePixelCache>(folder_, "code"));
    for (const Case& c : cases) {
        WriteFile(path, c.damage(whole));
        EXPECT_FALSE(cache.Load("disc", 3, 2)) << c.name;
        paints_ = 0;
        EXPECT_EQ(Counted("disc", 1)->GetPixels(), Picture(1)) << c.name;
        EXPECT_EQ(paints_, 1) << c.name << ": repainted";
        // The entry must match byte for byte, so storing the same picture twice has to write
        // identical files.
        EXPECT_EQ(ReadFile(path), whole) << c.name << ": stored again";
    }
    // A folder where an entry should be is no entry either.
    std::filesystem::remove(path);
    // Removing the file first frees its name for a folder, which can be neither read as an entry
    // nor written over as a file.
    std::filesystem::create_directory(path);
    EXPECT_FALSE(cache.Load("disc", 3, 2));
    EXPECT_EQ(Counted("disc", 1)->GetPixels(), Picture(1));
}

TEST_F(SpritePixelCacheTest, DroppedPixelsAreReadAgainOrPaintedAgainWhenTheEntryIsGone) {
    auto sprite = Counted("disc", 1);
    sprite->GetPixels();
    sprite->DropPixels();
    EXPECT_TRUE(sprite->IsPainted()) << "no cache: kept";

    auto cache = std::make_unique<SpritePixelCache>(folder_, "code");
    // The path is taken before the cache is moved into the shared slot, as the local pointer is
    // null afterwards.
    const std::filesystem::path path = cache->PathOf("disc");
    SpritePixelCache::SetShared(std::move(cache));
    // A new sprite, painted while the cache is set, so its pixels get stored. This is the second
    // paint; the first was without a cache.
    sprite = Counted("disc", 1);
    EXPECT_EQ(sprite->GetPixels(), Picture(1));
    sprite->DropPixels();
    EXPECT_FALSE(sprite->IsPainted());
    EXPECT_EQ(sprite->GetPixels(), Picture(1));
    EXPECT_EQ(paints_, 2) << "read again";
    sprite->DropPixels();
    // With memory and disk both empty, the painter is the only source left, which is why a sprite
    // must keep it after painting.
    std::filesystem::remove(path);
    EXPECT_EQ(sprite->GetPixels(), Picture(1));
    EXPECT_EQ(paints_, 3) << "painted again";

    auto unkeyed = Counted("", 2);
    unkeyed->GetPixels();
    unkeyed->DropPixels();
    EXPECT_TRUE(unkeyed->IsPainted()) << "could not be had again";
}

TEST_F(SpritePixelCacheTest, AFolderThatCannotBeWrittenLeavesThePicturesPainted) {
    const std::filesystem::path file = folder_ / "file";
    WriteFile(file, {1, 2, 3});
    // A regular file stands where the parent folder should be, so creating the cache folder fails
    // whatever the user's permissions. Both sprites are then painted.
    SpritePixelCache::SetShared(std::make_unique<SpritePixelCache>(file / "art", "code"));
    EXPECT_EQ(Counted("disc", 1)->GetPixels(), Picture(1));
    EXPECT_EQ(Counted("disc", 1)->GetPixels(), Picture(1));
    EXPECT_EQ(paints_, 2);
}

}  // namespace
