/*
 * Checks how a page's query string becomes a list of command line arguments. The conversion
 * decodes escapes, maps known names to options, sets unknown names aside and reports malformed
 * input through an error text. Whether a value makes sense is left to the command line parser,
 * which the last test runs on the converted list.
 */
#include "platform/web/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Args = std::vector<std::string>;

// The page's options read as the command line's, so that one parser checks both.
TEST(PageOptions, BecomeTheCommandLinesArguments) {
    struct Case {
        const char* query;
        Args args;
        Args ignored;
    };
    // Arguments keep the order of the query. A switch such as development gives a bare option for
    // 1 and nothing for 0, autoplay brings --headless with it, an empty part between two & is
    // skipped, and + decodes to a space.
    const Case cases[] = {
        {"", {}, {}},
        {"?", {}, {}},
        {"?cohort=alt-ui&seed=3", {"--cohort", "alt-ui", "--seed", "3"}, {}},
        {"?development=1&ads=off", {"--development", "--ads", "off"}, {}},
        {"?development=0", {}, {}},
        {"?autoplay=20&seed=3", {"--headless", "--autoplay", "20", "--seed", "3"}, {}},
        {"?analytics=http%3A%2F%2F127.0.0.1%3A9000%2Fevents",
         {"--analytics-url", "http://127.0.0.1:9000/events"},
         {}},
        {"?utm_source=chat&seed=4&&fbclid=x", {"--seed", "4"}, {"utm_source", "fbclid"}},
        {"?cohort=a+b", {"--cohort", "a b"}, {}},
    };
    for (const Case& c : cases) {
        Args ignored;
        std::string error;
        std::optional<Args> args = platform::web::PageArguments(c.query, ignored, error);
        ASSERT_TRUE(args) << c.query << ": " << error;
        EXPECT_EQ(*args, c.args) << c.query;
        EXPECT_EQ(ignored, c.ignored) << c.query;
    }
}

TEST(PageOptions, RefuseBrokenEscapesAndLetTheParserJudgeValues) {
    // An escape cut short, an escape that is not hexadecimal, and a switch that is neither on nor
    // off.
    for (const char* query : {"?seed=%4", "?cohort=%zz", "?development=maybe"}) {
        Args ignored;
        std::string error;
        EXPECT_FALSE(platform::web::PageArguments(query, ignored, error)) << query;
        EXPECT_FALSE(error.empty()) << query;
    }
    Args ignored;
    std::string error;
    // The conversion passes "zero" on as text; the parser then refuses it and names the option.
    std::optional<Args> args = platform::web::PageArguments("?autoplay=zero", ignored, error);
    ASSERT_TRUE(args);
    EXPECT_FALSE(CommandLine::Parse(*args, error));
    EXPECT_NE(error.find("--autoplay"), std::string::npos) << error;
}

}  // namespace
