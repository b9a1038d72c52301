/*
 * Holds the engine's number writer and reader to std::to_chars and std::from_chars, for both
 * double and float. Each value is written in the default and the fixed style and compared as text;
 * each text is read by both readers, which must agree on error, end position and value. No
 * expected strings are written down, so the standard library decides what is right.
 */
#include "engine/text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

template <typename T>
std::string Standard(T value, bool fixed) {
    // Large enough for the fixed form of the extremes: 5e-324 alone needs 324 decimals.
    char buffer[512];
    auto result =
        fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

template <typename T>
void ExpectSameAsStandard(T value) {
    using engine::text::NumberStyle;
    EXPECT_EQ(engine::text::ShortestText(value), Standard(value, false)) << value;
    EXPECT_EQ(engine::text::ShortestText(value, NumberStyle::Fixed), Standard(value, true))
        << value;
}

TEST(NumberText, WritesWhatTheStandardLibraryWrites) {
    // The default form takes the shorter of plain and exponent notation, and plain on a tie: 100
    // stays "100", 1e15 becomes "1e+15", and 0.000123 stays plain because 1.23e-04 is just as
    // long.
    std::vector<double> doubles = {0.0,
                                   -0.0,
                                   1.0,
                                   0.1,
                                   0.3,
                                   1.0 / 3.0,
                                   2.5,
                                   100.0,
                                   1e15,
                                   1e16,
                                   1e17,
                                   1234567.0,
                                   1e-5,
                                   1e-7,
                                   5e-324,
                                   1.7976931348623157e308,
                                   123456789012.0,
                                   0.000123,
                                   1e21,
                                   1e22,
                                   1e23,
                                   4.35,
                                   -7.25e-10};
    for (double d : doubles)
        ExpectSameAsStandard(d);
    std::vector<float> floats = {0.0f,   1.0f,  0.1f,  1.005f, 16777216.0f, 3.4028235e38f,
                                 1e-45f, 1e10f, 12.5f, -0.3f,  1e-5f,       123456.79f};
    for (float f : floats)
        ExpectSameAsStandard(f);

    // Random bit patterns cover every exponent; random small decimals cover game values.
    std::mt19937_64 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases each run
    for (int i = 0; i < 20000; ++i) {
        double d = std::bit_cast<double>(random());
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Random bits can also form infinities and NaNs, which are left out of the comparison.
        if (std::isfinite(d)) ExpectSameAsStandard(d);
        if (std::isfinite(f)) ExpectSameAsStandard(f);
        // Thousandths from -1000 to 999.999; the subtraction can leave a rounding tail in the
        // double.
        double small = static_cast<double>(random() % 2000000) / 1000.0 - 1000.0;
        ExpectSameAsStandard(small);
        ExpectSameAsStandard(static_cast<float>(small));
    }
}

TEST(NumberText, ReadsWhatTheStandardLibraryReads) {
    std::vector<std::string> texts = {
        "0",        "-0",     "1",         "1.5",   ".5",
        "5.",       "1e10",   "1E-3",      "1e",    "1e+",
        "1e+5x",    "-",      "+1",        " 1",    "",
        "abc",      "inf",    "-Infinity", "nan",   "NaN(123)",
        "1e400",    "1e-400", "123.456e2", "00012", "0.000000000000000000000000001",
        "4.9e-324", "3.4e38", "3.5e38",    "1.2.3", "0x10",
        "1e-46"};
    for (const std::string& text : texts) {
        const char* first = text.data();
        const char* last = first + text.size();
        // from_chars leaves the value alone on failure, so a reader that writes one anyway, as for
        // "abc" or "1e400", no longer matches the -1.
        double mine = -1.0;
        double standard = -1.0;
        auto a = engine::text::ReadNumber(first, last, mine);
        auto b = std::from_chars(first, last, standard);
        EXPECT_EQ(a.ec, b.ec) << text;
        EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
        // NaN differs from itself, so it is checked by error and position alone.
        if (!std::isnan(standard)) {
            EXPECT_EQ(mine, standard) << text;
        }
        float mineFloat = -1.0f;
        float standardFloat = -1.0f;
        // Float has its own limits: 3.5e38 and 1e-46 fit a double but are out of range here.
        auto c = engine::text::ReadNumber(first, last, mineFloat);
        auto d = std::from_chars(first, last, standardFloat);
        EXPECT_EQ(c.ec, d.ec) << text;
        EXPECT_EQ(c.ptr - first, d.ptr - first) << text;
        if (!std::isnan(standardFloat)) {
            EXPECT_EQ(mineFloat, standardFloat) << text;
        }
    }
}

}  // namespace
