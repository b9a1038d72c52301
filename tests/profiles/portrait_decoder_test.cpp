/*
 * Checks that DecodePortrait turns PNG and JPEG bytes into a sprite, and that bad input yields no
 * sprite and an error text. Images come from the portrait_test builders, so each case can damage
 * one chosen part of a valid picture. Decoding goes through the image decoder installed in the
 * engine, which SetUp provides and the last test removes.
 */
#include "profiles/portrait_decoder.h"

#include <gtest/gtest.h>

#include "platform/sdl/rgba_image.h"
#include "portrait_test_images.h"
#include "support/engine_fixture.h"

namespace {

using portrait_test::DecodeCase;
using portrait_test::Jpeg;
using portrait_test::Jpeg5x2;
using portrait_test::kPngColor;
using portrait_test::Png;
using portrait_test::PngWithBrokenPixels;
using portrait_test::ReadableImages;

class PortraitDecoderTest : public EngineTest {
protected:
    void SetUp() override { GetEngine().SetImageDecoder(platform::sdl::DecodeImageFile); }
};

// The two pictures are not square, so swapped width and height would show.
TEST_F(PortraitDecoderTest, DecodesPngAndJpegPixelsWithACentredPivot) {
    for (const DecodeCase& c : ReadableImages()) {
        DecodedPortrait decoded = DecodePortrait(c.bytes, PortraitLimits{});
        ASSERT_TRUE(decoded.sprite) << c.what << ": " << decoded.error;
        const engine::Sprite& sprite = *decoded.sprite;
        EXPECT_EQ(sprite.GetWidth(), c.width) << c.what;
        EXPECT_EQ(sprite.GetHeight(), c.height) << c.what;
        EXPECT_EQ(sprite.GetPivot().x, 0.5f);
        EXPECT_EQ(sprite.GetPivot().y, 0.5f);
        const std::vector<uint8_t>& pixels = sprite.GetPixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(c.width * c.height * 4)) << c.what;
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Pixels are four bytes each, so i % 4 selects the channel: byte 5 is the green of the
            // second pixel and must be 0x80.
            EXPECT_NEAR(pixels[i], kPngColor[i % 4], c.tolerance) << c.what << " byte " << i;
        }
    }
}

TEST_F(PortraitDecoderTest, RefusesWhatIsNotAnImageOrBreaksTheLimits) {
    std::string badCrc = Png(4, 4);
    // Byte 20 is the top byte of the height, after 8 bytes of signature, 8 of chunk length and
    // type, and 4 of width. The height becomes huge, yet the CRC error is expected, so the
    // checksum has to be tested before the size.
    badCrc[20] ^= 0x01;
    std::string cut = Png(4, 4);
    // Leaves half of the 12-byte IEND chunk.
    cut.resize(cut.size() - 6);
    std::string jpegCut = Jpeg5x2();
    // The first half still contains the frame header with its valid 5x2 size, so the limits alone
    // cannot refuse it.
    jpegCut.resize(jpegCut.size() / 2);
    PortraitLimits limits;
    // Must stay above the other cases' sizes: the 65x4 PNG takes 1112 bytes and has to be refused
    // for its width, not its length.
    limits.maxBytes = 2000;
    limits.maxSide = 64;
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    std::vector<Case> cases = {
        {"text", "<html>not found</html>", "not a PNG or JPEG image"},
        {"empty", "", "not a PNG or JPEG image"},
        {"bad crc", badCrc, "fails its CRC"},
        {"cut short", cut, "PNG"},
        {"too wide", Png(65, 4), "outside 1..64"},
        {"zero size", Png(0, 4), "outside 1..64"},
        {"jpeg too tall", Jpeg(4, 500), "outside 1..64"},
        {"jpeg without frame", std::string("\xFF\xD8\xFF\xD9", 4), "JPEG"},
        {"too many bytes", Png(4, 4) + std::string(2000, '\0'), "over the limit of 2000"},
        // Well-formed headers around pixel data that does not decode: only a decoder sees it.
        {"png pixels broken", PngWithBrokenPixels(4, 4), "cannot decode the image"},
        {"jpeg without scan", Jpeg(4, 4), "cannot decode the image"},
        {"jpeg cut in its tables", jpegCut, "cannot decode the image"},
    };
    for (const Case& c : cases) {
        DecodedPortrait decoded = DecodePortrait(c.bytes, limits);
        EXPECT_FALSE(decoded.sprite) << c.what;
        // Only a fragment must appear, so the rest of the wording may change.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos)
            << c.what << ": " << decoded.error;
    }
}

// The image itself is valid, so the absent decoder is the only reason to refuse it.
TEST_F(PortraitDecoderTest, WithoutADecoderNothingIsAccepted) {
    GetEngine().SetImageDecoder(nullptr);
    DecodedPortrait decoded = DecodePortrait(Png(4, 4), PortraitLimits{});
    EXPECT_FALSE(decoded.sprite);
    EXPECT_EQ(decoded.error, "cannot decode the image: no image decoder is installed");
}

}  // namespace
