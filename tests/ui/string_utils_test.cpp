/*
 * Checks the string helpers with tables of inputs and expected texts: matching of endings and
 * beginnings, rounding to one decimal, and English ranks. SCOPED_TRACE names the failing row.
 */
#include "ui/string_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Either argument may be the longer one: only the length of the shorter is compared, so "bc"
// against "abc" matches like the reverse. An empty string matches everything, and case and accents
// count.
TEST(StringUtilsTest, EndsAndStartsWithMatchEitherWay) {
    struct Case {
        const char* a;
        const char* b;
        bool endsWith;
        bool startsWith;
    };
    const Case cases[] = {
        {"abc", "bc", true, false},    {"bc", "abc", true, false},
        {"abc", "bd", false, false},   {"abc", "ab", false, true},
        {"ab", "abc", false, true},    {"abc", "ac", false, false},
        {"", "abc", true, true},       {"abc", "", true, true},
        {"café", "fé", true, false},   {"café", "fe", false, false},
        {"José", "Jos", false, true},  {"王小明", "小明", true, false},
        {"王小明", "王", false, true}, {"abc", "ABC", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(StringUtils::EndsWith(c.a, c.b), c.endsWith);
        EXPECT_EQ(StringUtils::StartsWith(c.a, c.b), c.startsWith);
    }
}

// A tie goes to the even tenth: 0.25 is 2.5 tenths and gives 0.2, while 0.35 counts as 3.5 and
// gives 0.4. With preserveFormat a whole result keeps its ".0". A small negative that rounds to
// zero loses its sign.
TEST(StringUtilsTest, FloatToRoundStringRoundsHalvesToEven) {
    struct Case {
        float value;
        bool preserveFormat;
        const char* expected;
    };
    const Case cases[] = {
        {0.25f, false, "0.2"},
        {0.35f, false, "0.4"},
        {0.15f, false, "0.2"},
        {0.45f, false, "0.4"},
        {2.0f, true, "2.0"},
        {2.0f, false, "2"},
        {2.5f, false, "2.5"},
        {2.5f, true, "2.5"},
        {3.04f, false, "3"},
        {-0.25f, false, "-0.2"},
        {-0.04f, false, "0"},
        {-0.04f, true, "0.0"},
        {123.46f, false, "123.5"},
        {1e6f, false, "1000000"},
        {NAN, true, "NaN"},
        {INFINITY, false, "Infinity"},
        {-INFINITY, false, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(StringUtils::FloatToRoundString(c.value, c.preserveFormat), c.expected);
    }
}

// Ranks count from zero, so the text shows rank + 1. The last digit picks the suffix except for
// numbers ending in 11, 12 or 13, which take "th": rank 110 gives 111th, rank 120 would give
// 121st. The largest int must not overflow when 1 is added.
TEST(StringUtilsTest, RankTextsUseEnglishOrdinalSuffixes) {
    struct Case {
        int rank;
        const char* expected;
    };
    const Case cases[] = {
        {0, "1st"},
        {1, "2nd"},
        {2, "3rd"},
        {3, "4th"},
        {9, "10th"},
        {10, "11th"},
        {11, "12th"},
        {12, "13th"},
        {20, "21st"},
        {21, "22nd"},
        {22, "23rd"},
        {100, "101st"},
        {110, "111th"},
        {111, "112th"},
        {112, "113th"},
        {121, "122nd"},
        {2147483646, "2147483647th"},
        {2147483647, "2147483648th"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(StringUtils::ConvertRankToString(c.rank), c.expected);
    }
}

}  // namespace
