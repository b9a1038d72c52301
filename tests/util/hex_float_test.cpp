/*
 * Checks that the hand-written hex float text equals what printf gives for "%a", character for
 * character. Each value is written both ways and the C library's text is taken as correct. The
 * values run from chosen edge cases through all 256 colour channel steps to 20000 random bit
 * patterns.
 */
#include "util/hex_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

// A float passed to printf is widened to double, so the expected digits follow the layout of a
// double. The smallest subnormal float is an ordinary double, for instance, and is written with a
// leading 1.
std::string Printf(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::string Appended(float value) {
    // Starting with text already in the string shows that AppendHexFloat() adds to it; substr(4)
    // then cuts off the four characters of "key/".
    std::string out = "key/";
    AppendHexFloat(out, value);
    return out.substr(4);
}

TEST(HexFloatTest, WritesWhatPrintfWrites) {
    // Negative zero needs its own row because it equals 0.0f as a number but must be written with
    // its sign. The texts are compared for the same reason, and because NaN equals nothing.
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -1.0f,
                           0.5f,
                           0.1f,
                           1.0f / 255.0f,
                           38.0f / 255.0f,
                           0.898039f,
                           10.0f,
                           -123.456f,
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float value : cases) {
        SCOPED_TRACE(Printf(value));
        EXPECT_EQ(Appended(value), Printf(value));
    }
    // Every channel a colour text can give, and random bit patterns of every kind.
    for (int channel = 0; channel <= 255; ++channel) {
        float value = static_cast<float>(channel) / 255.0f;
        ASSERT_EQ(Appended(value), Printf(value)) << channel;
    }
    std::mt19937 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases each run
    for (int i = 0; i < 20000; ++i) {
        // Taking the bits as they come reaches subnormals, infinities and NaNs of either sign,
        // which random numbers from a range would hardly hit.
        float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // The assertion stops at the first difference, and the index together with the fixed seed
        // is enough to find that value again.
        ASSERT_EQ(Appended(value), Printf(value)) << i;
    }
}

}  // namespace
