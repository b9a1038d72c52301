/*
 * Checks how a text cache renders, reuses and drops textures, using the renderer of a small window
 * opened anew for each test. A lookup returns an entry holding a texture and its size, or null
 * when there is nothing to draw. The render count is the main witness: a hit leaves it alone and a
 * miss raises it by one.
 */
#include "platform/sdl/text_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/window.h"

namespace platform::sdl {
namespace {

class TextCacheTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = Window::Open({"text", 64, 64, true});
        ASSERT_NE(window_, nullptr);
    }

    std::unique_ptr<Window> window_;
};

TEST_F(TextCacheTest, DrawingTheSameTextAgainRendersNothingNew) {
    TextCache cache(window_->GetRenderer(), HOOPDROP_FONT_PATH);
    ASSERT_TRUE(cache.HasFont());
    const TextCache::Entry* first = cache.Get("最高分 42", 24);
    ASSERT_NE(first, nullptr);
    // The texture pointer is copied out so that the loop can tell the same texture from one made
    // anew.
    SDL_Texture* texture = first->texture;
    EXPECT_GT(first->width, first->height);
    for (int frame = 0; frame < 10; ++frame) {
        const TextCache::Entry* again = cache.Get("最高分 42", 24);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->texture, texture);
    }
    EXPECT_EQ(cache.GetRenderCount(), 1u);

    const TextCache::Entry* larger = cache.Get("最高分 42", 48);
    ASSERT_NE(larger, nullptr);
    EXPECT_GT(larger->height, 30);
    EXPECT_EQ(cache.GetRenderCount(), 2u);
}

TEST_F(TextCacheTest, EmptyTextAndAMissingFontDrawNothing) {
    TextCache cache(window_->GetRenderer(), HOOPDROP_FONT_PATH);
    EXPECT_EQ(cache.Get("", 24), nullptr);
    EXPECT_EQ(cache.Get("x", 0), nullptr);

    TextCache missing(window_->GetRenderer(), "/nonexistent/font.ttf");
    EXPECT_FALSE(missing.HasFont());
    EXPECT_EQ(missing.Get("x", 24), nullptr);
}

TEST_F(TextCacheTest, LeastRecentlyUsedTextGoesWhenOverTheBudget) {
    TextCache probe(window_->GetRenderer(), HOOPDROP_FONT_PATH);
    const TextCache::Entry* one = probe.Get("AAAA", 20);
    ASSERT_NE(one, nullptr);
    // The cast comes first so that the product is computed as size_t, not int.
    size_t pixelsOfOne = static_cast<size_t>(one->width) * one->height;

    // Room for two texts of that size, not three.
    TextCache cache(window_->GetRenderer(), HOOPDROP_FONT_PATH, pixelsOfOne * 5 / 2);
    cache.Get("AAAA", 20);
    cache.Get("BBBB", 20);
    // This repeat makes "BBBB" the least recently used text, so "CCCC" pushes out "BBBB" although
    // "AAAA" was rendered earlier.
    cache.Get("AAAA", 20);
    cache.Get("CCCC", 20);
    EXPECT_EQ(cache.GetTextureCount(), 2u);
    EXPECT_LE(cache.GetPixelCount(), pixelsOfOne * 5 / 2);
    EXPECT_EQ(cache.GetRenderCount(), 3u);

    // "AAAA" is checked before "BBBB", because rendering "BBBB" again may itself push another text
    // out.
    cache.Get("AAAA", 20);
    EXPECT_EQ(cache.GetRenderCount(), 3u);
    cache.Get("BBBB", 20);
    EXPECT_EQ(cache.GetRenderCount(), 4u);
}

}  // namespace
}  // namespace platform::sdl
