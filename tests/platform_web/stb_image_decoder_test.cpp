/*
 * Checks that image bytes decode to four-channel pixels of the right size and colour, and that
 * unusable input gives an error text and no pixels. The images come from shared test helpers,
 * which also state the expected size and tolerance.
 */
#include "platform/web/stb_image_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "profiles/portrait_test_images.h"

namespace {

using namespace portrait_test;

TEST(StbImageDecoder, DecodesPngAndJpegPixels) {
    for (const DecodeCase& c : ReadableImages()) {
        engine::DecodedImage image = platform::web::DecodeImageBytes(c.bytes);
        ASSERT_TRUE(image.error.empty()) << c.what << ": " << image.error;
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        ASSERT_EQ(image.rgba.size(), static_cast<size_t>(c.width * c.height * 4)) << c.what;
        for (size_t i = 0; i < image.rgba.size(); ++i)
            EXPECT_NEAR(image.rgba[i], kPngColor[i % 4], c.tolerance) << c.what << " byte " << i;
    }
}

// A huge picture is refused from its header: a small file must not make the page decode
// hundreds of megabytes of pixels.
TEST(StbImageDecoder, RefusesWhatIsNotAnImageAndHugePictures) {
    std::string cut = Jpeg5x2();
    cut.resize(cut.size() / 2);
    // The picture one past the side limit is a single pixel high, so it is the side that gets it
    // refused and not its area.
    for (const std::string& bytes :
         {std::string("not an image"), std::string(), PngWithBrokenPixels(4, 4), cut,
          Png(platform::web::kMaxDecodedSide + 1, 1), Jpeg(20000, 20000)}) {
        engine::DecodedImage image = platform::web::DecodeImageBytes(bytes);
        EXPECT_FALSE(image.error.empty());
        EXPECT_TRUE(image.rgba.empty());
    }
}

}  // namespace
