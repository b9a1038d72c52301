/*
 * Checks the colour helpers against values worked out by hand: parsing and printing hex, rich text
 * markup, alpha, shadow and light shades, and contrast. The functions are called directly with no
 * engine or scene, and ExpectColor compares their results channel by channel. Bytes map to floats
 * by division by 255, so many expected values are fractions of 255.
 */
#include "ui/color_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Compares with a tolerance of a few float steps, since channels that went through a division by
// 255 or a multiplication need not match bit for bit.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// The byte 0x80 as a channel, about 0.502 and therefore not equal to 0.5f.
constexpr float k128 = 128.0f / 255.0f;

TEST(ColorUtilsTest, HexIntegerIgnoresTheTopByteAndTakesTheGivenAlpha) {
    ExpectColor(ColorUtils::HexToColor(0x00FF8000u, 1.0f), {1.0f, k128, 0.0f, 1.0f});
    // The bytes below the top one are red FF, green 80 and blue 00. The AB on top is not read as
    // alpha, which comes from the second argument.
    ExpectColor(ColorUtils::HexToColor(0xABFF8000u, 0.5f), {1.0f, k128, 0.0f, 0.5f});
}

TEST(ColorUtilsTest, HexTextParsesHtmlFormsAndFallsBackToWhite) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // The short forms double each digit, so 8 becomes 0x88 = 136. Six or three digits mean opaque,
    // while eight or four include alpha. A wrong length such as seven digits, a letter outside the
    // hex range or a second # gives white.
    const Case cases[] = {
        {"FF8000", {1.0f, k128, 0.0f, 1.0f}},
        {"#FF8000", {1.0f, k128, 0.0f, 1.0f}},
        {"#ff8000", {1.0f, k128, 0.0f, 1.0f}},
        {"#FF800080", {1.0f, k128, 0.0f, k128}},
        {"#F80", {1.0f, 136.0f / 255.0f, 0.0f, 1.0f}},
        {"F808", {1.0f, 136.0f / 255.0f, 0.0f, 136.0f / 255.0f}},
        {"not a colour", engine::Color::White()},
        {"", engine::Color::White()},
        {"#GG8000", engine::Color::White()},
        {"#FF80001", engine::Color::White()},
        {"##FF8000", engine::Color::White()},
    };
    for (const Case& c : cases) {
        // The comparison happens inside a helper, so the trace is what names the failing text.
        SCOPED_TRACE(c.text);
        ExpectColor(ColorUtils::HexToColor(std::string(c.text)), c.expected);
    }
}

TEST(ColorUtilsTest, HexTextsRoundAndClampEachChannel) {
    struct Case {
        engine::Color color;
        const char* hex;
        const char* hexAlpha;
    };
    // Channels are clamped, then rounded to the nearest byte: 0.5 * 255 = 127.5 gives 128 = 80,
    // and 0.25 * 255 = 63.75 gives 64 = 40. NaN becomes 00.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "FF8000", "FF8000FF"},
        {{2.0f, -1.0f, 0.25f, 0.0f}, "FF0040", "FF004000"},
        {{NAN, 1.0f, 1.0f, 1.0f}, "00FFFF", "00FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hexAlpha);
        EXPECT_EQ(ColorUtils::ColorToHex(c.color), c.hex);
        EXPECT_EQ(ColorUtils::ColorToHexAlpha(c.color), c.hexAlpha);
    }
}

TEST(ColorUtilsTest, ToColorWrapsTextInRichTextMarkup) {
    EXPECT_EQ(ColorUtils::ToColor("Perfect!", {1.0f, 0.5f, 0.0f, 1.0f}),
              "<color=#FF8000FF>Perfect!</color>");
}

TEST(ColorUtilsTest, SetAlphaTakesAFractionOrAByte) {
    engine::Color c{0.1f, 0.2f, 0.3f, 1.0f};
    ExpectColor(ColorUtils::SetAlpha(c, 0.25f), {0.1f, 0.2f, 0.3f, 0.25f});
    // The argument's type decides its meaning: the integer 51 is 51 / 255 = 0.2, while the float
    // above is used as it is.
    ExpectColor(ColorUtils::SetAlpha(c, 51), {0.1f, 0.2f, 0.3f, 0.2f});
}

TEST(ColorUtilsTest, ShadowAndLightColoursKeepTheHueAndAreOpaque) {
    // In these shadow cases each channel comes out multiplied by the second argument, for example
    // 0.5 * 0.5 = 0.25. The light case adds 0.5 to each channel, so 0.25 becomes 0.75. Either way
    // the hue stays, and the alpha of the input is replaced by 1.
    ExpectColor(ColorUtils::GetShadowColor({1.0f, 0.0f, 0.0f, 1.0f}, 0.5f),
                {0.5f, 0.0f, 0.0f, 1.0f});
    ExpectColor(ColorUtils::GetShadowColor({0.0f, 0.0f, 1.0f, 0.5f}, 0.25f),
                {0.0f, 0.0f, 0.25f, 1.0f});
    ExpectColor(ColorUtils::GetShadowColor({1.0f, 0.5f, 0.0f, 1.0f}, 0.5f),
                {0.5f, 0.25f, 0.0f, 1.0f});
    ExpectColor(ColorUtils::GetLightColor({0.5f, 0.25f, 0.0f, 0.3f}, 0.5f),
                {1.0f, 0.75f, 0.5f, 1.0f});
}

TEST(ColorUtilsTest, ContrastRatioRunsFromOneForTheSameColourToTwentyOneForBlackOnWhite) {
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21. The lighter
    // colour goes on top whatever the argument order, hence the same result when swapped.
    EXPECT_NEAR(ColorUtils::ContrastRatio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(ColorUtils::ContrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(ColorUtils::ContrastRatio({0.3f, 0.6f, 0.2f, 1.0f}, {0.3f, 0.6f, 0.2f, 1.0f}), 1.0,
                1e-9);
    // Mid grey #777777 on white: the familiar 4.48:1.
    EXPECT_NEAR(ColorUtils::ContrastRatio({119 / 255.0f, 119 / 255.0f, 119 / 255.0f, 1.0f}, white),
                4.48, 0.01);
}

}  // namespace
