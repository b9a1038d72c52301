#include "profiles/portrait_decoder.h"

#include <gtest/gtest.h>

#include "portrait_test_images.h"

namespace {

using portrait_test::Jpeg;
using portrait_test::Png;

TEST(PortraitDecoder, AcceptsPngAndJpegWithTheirSizeAndACentredPivot) {
    struct Case {
        const char* what;
        std::string bytes;
        int width;
        int height;
    };
    for (const Case& c : {Case{"png", Png(4, 3), 4, 3}, Case{"jpeg", Jpeg(5, 2), 5, 2}}) {
        DecodedPortrait decoded = DecodePortrait(c.bytes, PortraitLimits{});
        ASSERT_TRUE(decoded.sprite) << c.what << ": " << decoded.error;
        EXPECT_EQ(decoded.sprite->GetWidth(), c.width) << c.what;
        EXPECT_EQ(decoded.sprite->GetHeight(), c.height) << c.what;
        EXPECT_EQ(decoded.sprite->GetPivot().x, 0.5f);
        EXPECT_EQ(decoded.sprite->GetPivot().y, 0.5f);
    }
}

TEST(PortraitDecoder, RefusesWhatIsNotAnImageOrBreaksTheLimits) {
    std::string badCrc = Png(4, 4);
    badCrc[20] ^= 0x01;
    std::string cut = Png(4, 4);
    cut.resize(cut.size() - 6);
    PortraitLimits limits;
    limits.maxBytes = 200;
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
        {"too many bytes", Png(4, 4) + std::string(200, '\0'), "over the limit of 200"},
    };
    for (const Case& c : cases) {
        DecodedPortrait decoded = DecodePortrait(c.bytes, limits);
        EXPECT_FALSE(decoded.sprite) << c.what;
        EXPECT_NE(decoded.error.find(c.error), std::string::npos)
            << c.what << ": " << decoded.error;
    }
}

}  // namespace
