/*
 * Checks the evaluator on text that has a value, text whose value is undefined and text that is
 * malformed. Each table row is evaluated on its own, and the result holds either a value or an
 * error text. Arithmetic that overflows or divides by zero still counts as a success and follows
 * the rules of double. An error is kept for text that cannot be read, and it names the byte
 * offset, counted from 0, where reading stopped, unless the text is blank.
 */
#include "util/expression_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/math_utils.h"

namespace {

TEST(EvaluateTest, ArithmeticTable) {
    struct Case {
        std::string text;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Operators of equal rank group from the left: 8-3-2 is (8-3)-2 = 3. The sign of a remainder
    // follows the left operand, so -7%3 is -1 and 7%-3 is 1. The two texts with 400 zeros lie
    // beyond the range of double at either end and give infinity and 0.
    const Case cases[] = {
        {"1+2", 3},
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"8-3-2", 3},
        {"8/4/2", 1},
        {"10/4", 2.5},
        {"7%3", 1},
        {"-7%3", -1},
        {"7%-3", 1},
        {"5.5%2", 1.5},
        {"-2*3", -6},
        {"2*-3", -6},
        {"3--2", 5},
        {"--2", 2},
        {"- (1+2) * 2", -6},
        {" 1.5 + .5 ", 2},
        {"1.", 1},
        {"\t1\n+\r2", 3},
        {"2*(3+(4-1))/4", 3},
        {"0.1+0.2", 0.1 + 0.2},
        {"1/0", inf},
        {"-1/0", -inf},
        {"1" + std::string(400, '0'), inf},
        {"0." + std::string(400, '0') + "1", 0},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters because some rows are hundreds of characters long, and
        // those of the error table reach 100000.
        SCOPED_TRACE(c.text.substr(0, 40));
        EvaluateResult result = MathUtils::Evaluate(c.text);
        ASSERT_TRUE(result.Ok()) << result.error;
        // The comparison is exact, which is why 0.1+0.2 is expected as the same sum of doubles and
        // not as 0.3.
        EXPECT_EQ(result.value, c.expected);
    }
}

TEST(EvaluateTest, UndefinedResultsAreNotANumber) {
    // NaN is not equal even to itself, so these cannot be rows of the table above. 1/0%2 is read
    // from the left: infinity first, then its remainder by 2, which is undefined.
    for (const char* text : {"0/0", "5%0", "1/0%2"}) {
        SCOPED_TRACE(text);
        EvaluateResult result = MathUtils::Evaluate(text);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_TRUE(std::isnan(result.value));
    }
}

TEST(EvaluateTest, MalformedTextGivesAnErrorNamingThePlace) {
    struct Case {
        std::string text;
        std::string error;
    };
    // An offset equal to the length means that the text ended too early, as in "1+" at 2. A
    // leading minus is accepted but a leading plus is not. "1." is a whole number by itself, so
    // "1..2" fails at its second dot. A byte outside ASCII is reported in hex, because one byte of
    // a longer character could not be printed alone. The two rows of 100000 characters pin a limit
    // on nesting, for brackets and for minus signs alike, without which deep recursion could
    // exhaust the stack.
    const Case cases[] = {
        {"", "empty expression"},
        {"   ", "empty expression"},
        {"1+", "expected a number or '(', found the end of the text at offset 2"},
        {"(1+2", "missing ')' at offset 4"},
        {"1+2)", "unexpected ')' at offset 3"},
        {"()", "expected a number or '(', found ')' at offset 1"},
        {"abc", "expected a number or '(', found 'a' at offset 0"},
        {"1 2", "unexpected '2' at offset 2"},
        {"+3", "expected a number or '(', found '+' at offset 0"},
        {"1e5", "unexpected 'e' at offset 1"},
        {"1..2", "unexpected '.' at offset 2"},
        {"2**3", "expected a number or '(', found '*' at offset 2"},
        {"6 div 3", "unexpected 'd' at offset 2"},
        {"1+\xC3\xA9", "expected a number or '(', found byte 0xC3 at offset 2"},
        {std::string(100000, '('), "expression nested too deeply at offset 200"},
        {std::string(100000, '-') + "1", "expression nested too deeply at offset 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EvaluateResult result = MathUtils::Evaluate(c.text);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error, c.error);
    }
}

}  // namespace
