/*
 * Checks that a deferred sprite knows its size at once but runs its painter only when its pixels
 * are needed. Painting is triggered either by asking for the pixels or by PaintPendingSprite,
 * which paints one waiting sprite per call and returns false when none is left. The waiting
 * sprites are shared by the whole process, so tests drain them first.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Sprite;

/// A deferred sprite of 2 x 1 pixels whose painting is counted.
std::shared_ptr<const Sprite> Counted(int& paints, uint8_t value) {
    // The painter holds a reference to the counter, which must outlive the sprite. It returns 2 *
    // 1 * 4 = 8 bytes.
    return Sprite::MakeDeferred("counted", 2, 1, [&paints, value] {
        ++paints;
        return std::vector<uint8_t>(8, value);
    });
}

TEST(SpriteTest, ADeferredSpriteIsPaintedOnceWhenItsPixelsAreFirstAskedFor) {
    while (engine::PaintPendingSprite()) {
    }
    int paints = 0;
    auto sprite = Counted(paints, 7);
    EXPECT_EQ(sprite->GetWidth(), 2);
    EXPECT_FALSE(sprite->IsPainted());
    EXPECT_EQ(paints, 0) << "made without painting";
    EXPECT_EQ(sprite->GetPixels(), std::vector<uint8_t>(8, 7));
    EXPECT_EQ(sprite->GetPixels().size(), 8u);
    EXPECT_TRUE(sprite->IsPainted());
    EXPECT_EQ(paints, 1);

    // A painter giving the wrong size still leaves width * height * 4 bytes.
    auto wrong = std::make_shared<const Sprite>(
        "short", 2, 2, Sprite::Painter([] { return std::vector<uint8_t>(3, 1); }));
    // Three bytes were painted, but 2 * 2 * 4 = 16 must come back, so readers can index by the
    // sprite's size.
    EXPECT_EQ(wrong->GetPixels().size(), 16u);
}

TEST(SpriteTest, IdleTimePaintsPendingSpritesOldestFirstAndSkipsThoseGoneOrPainted) {
    while (engine::PaintPendingSprite()) {
    }
    int paintsA = 0;
    int paintsB = 0;
    int paintsC = 0;
    auto a = Counted(paintsA, 1);
    auto gone = Counted(paintsB, 2);
    auto c = Counted(paintsC, 3);
    gone.reset();
    a->GetPixels();

    // One call passes over the painted sprite and the released one and still paints the third.
    EXPECT_TRUE(engine::PaintPendingSprite());
    EXPECT_EQ(paintsA, 1) << "already painted: not again";
    EXPECT_EQ(paintsB, 0) << "no longer wanted";
    EXPECT_EQ(paintsC, 1);
    EXPECT_TRUE(c->IsPainted());
    EXPECT_FALSE(engine::PaintPendingSprite()) << "nothing left";
}

}  // namespace
