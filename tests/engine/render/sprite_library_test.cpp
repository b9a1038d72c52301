/*
 * Checks the built-in sprites by name and by reading single alpha values from their pixels. A
 * library hands out the same sprite for a repeated name and null for an unknown one. The shape
 * tests use the default library and probe points that must be fully opaque or fully transparent,
 * so they depend on the pixel sizes of the pictures.
 */
#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include <set>

using engine::Sprite;
using engine::SpriteLibrary;

namespace {

// Rows are stored from the top, four bytes per pixel with alpha last. In a picture 10 wide, x 2
// and y 1 give (1 * 10 + 2) * 4 + 3 = 51. Nothing checks the range, so callers must pass a point
// inside the sprite.
int Alpha(const Sprite& sprite, int x, int yFromTop) {
    return sprite.GetPixels()[(static_cast<size_t>(yFromTop) * sprite.GetWidth() + x) * 4 + 3];
}

TEST(SpriteLibraryTest, EveryNameMakesOneSharedSpriteWithSoftEdges) {
    SpriteLibrary library;
    std::set<uint64_t> ids;
    for (const std::string& name : SpriteLibrary::GetNames()) {
        auto sprite = library.Get(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite, library.Get(name)) << name;
        EXPECT_EQ(sprite->GetName(), name);
        EXPECT_EQ(sprite->GetPixels().size(),
                  static_cast<size_t>(sprite->GetWidth()) * sprite->GetHeight() * 4);
        // insert reports false for an id already in the set, so two names sharing an id fail here.
        EXPECT_TRUE(ids.insert(sprite->GetId()).second) << name;
        // The white sprite is exempt from the soft edge check.
        if (name == "white") continue;
        bool partial = false;
        // Steps through alpha bytes only and stops at the first that is neither 0 nor 255.
        for (size_t i = 3; i < sprite->GetPixels().size() && !partial; i += 4) {
            int a = sprite->GetPixels()[i];
            partial = a > 0 && a < 255;
        }
        EXPECT_TRUE(partial) << name << " has hard edges";
    }
    EXPECT_EQ(library.Get("no_such_sprite"), nullptr);
    EXPECT_FALSE(SpriteLibrary::IsKnown("no_such_sprite"));
    EXPECT_TRUE(SpriteLibrary::IsKnown("flag_15"));
}

TEST(SpriteLibraryTest, ACircleIsOneUnitAcrossAndFilledInside) {
    auto circle = SpriteLibrary::Default().Get("circle");
    EXPECT_FLOAT_EQ(circle->GetSize().x, 1.0f);
    EXPECT_EQ(Alpha(*circle, 64, 64), 255);
    EXPECT_EQ(Alpha(*circle, 0, 0), 0);
}

TEST(SpriteLibraryTest, TheRingHalvesSplitTheHoopAtItsMiddle) {
    auto back = SpriteLibrary::Default().Get("ring_back");
    auto front = SpriteLibrary::Default().Get("ring_front");
    // Both halves must have the same size and pivot to line up when drawn together, and the probes
    // below use one set of coordinates for both.
    ASSERT_EQ(back->GetWidth(), front->GetWidth());
    ASSERT_EQ(back->GetHeight(), front->GetHeight());
    EXPECT_EQ(back->GetPivot(), front->GetPivot());
    // The band's top edge belongs to the back half, its bottom edge to the front half.
    int x = back->GetWidth() / 2;
    // Rows count downwards, so subtracting 40 moves up from the middle.
    int top = back->GetHeight() / 2 - 40;
    int bottom = back->GetHeight() / 2 + 40;
    EXPECT_EQ(Alpha(*back, x, top), 255);
    EXPECT_EQ(Alpha(*front, x, top), 0);
    EXPECT_EQ(Alpha(*front, x, bottom), 255);
    EXPECT_EQ(Alpha(*back, x, bottom), 0);
}

TEST(SpriteLibraryTest, TheRoundedRectangleSlicesAtItsCorners) {
    auto rect = SpriteLibrary::Default().Get("rounded_rect");
    EXPECT_GT(rect->GetBorder().left, 0.0f);
    EXPECT_EQ(Alpha(*rect, 0, 0), 0);
    // The same top row is transparent at its corner but opaque 32 pixels along, past the rounding.
    EXPECT_EQ(Alpha(*rect, 32, 0), 255);
}

}  // namespace
