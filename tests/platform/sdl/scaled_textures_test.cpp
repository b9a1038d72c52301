/*
 * Checks how long a scaled copy of a sprite lives in the cache: it is kept from frame to frame
 * while it is asked for at the same size, and freed by the EndFrame of a frame that did not ask
 * for it.
 */
#include "platform/sdl/scaled_textures.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"
#include "platform/sdl/window.h"

namespace platform::sdl {
namespace {

TEST(ScaledTexturesTest, ASmoothedPictureIsKeptWhileDrawnAndFreedWhenItsSizeChanges) {
    std::unique_ptr<Window> window = Window::Open({"scaled", 64, 64, true});
    ASSERT_NE(window, nullptr);
    ScaledTextures scaled(window->GetRenderer());
    std::vector<uint8_t> pixels(2 * 2 * 4, 255);
    engine::Sprite sprite("soft", 2, 2, pixels);
    const SDL_Rect whole{0, 0, 2, 2};

    SDL_Texture* first = scaled.Get(sprite, whole, 50, 40);
    ASSERT_NE(first, nullptr);
    scaled.EndFrame();
    EXPECT_EQ(scaled.Get(sprite, whole, 50, 40), first) << "kept while drawn";
    scaled.EndFrame();
    EXPECT_EQ(scaled.GetTextureCount(), 1u);

    // A width of 45 instead of 50 needs a new texture. The 50-wide one isn't asked for in this
    // frame, so EndFrame drops it and the count stays at 1.
    ASSERT_NE(scaled.Get(sprite, whole, 45, 40), nullptr);
    scaled.EndFrame();
    EXPECT_EQ(scaled.GetTextureCount(), 1u) << "the old size freed";
    scaled.EndFrame();
    EXPECT_EQ(scaled.GetTextureCount(), 0u) << "not drawn for a frame";
}

}  // namespace
}  // namespace platform::sdl
