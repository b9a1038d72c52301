/*
 * Checks how marked-up text is cut into runs that each carry one colour and style. Recognised tags
 * vanish from the text, while unknown or malformed ones stay in it as plain characters. One test
 * compares only the run texts over a table, the other looks at the colour and style of nested
 * tags.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::FontStyle;
using engine::ParseRichText;
using engine::TextRun;

namespace {

// One row of the table: with rich false, tags are expected to come through as ordinary text.
struct Case {
    std::string text;
    bool rich;
    std::vector<std::string> runs;
};

TEST(RichTextTest, TagsSplitTheTextIntoRuns) {
    // A run ends where the look changes. The size tag is removed without starting a run, so " and
    // " and "big" join into one. Empty text gives no runs rather than one empty run.
    const std::vector<Case> cases = {
        {"plain", true, {"plain"}},
        {"a<color=#FF0000>b</color>c", true, {"a", "b", "c"}},
        {"<color=#00FF0080>x</color>", true, {"x"}},
        {"<b>bold</b> and <size=40>big</size>", true, {"bold", " and big"}},
        {"1 < 2 <unknown> 3", true, {"1 < 2 <unknown> 3"}},
        {"<color=#FF0000>x</color>", false, {"<color=#FF0000>x</color>"}},
        {"<color=nope>x", true, {"<color=nope>x"}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> runs =
            ParseRichText(c.text, Color::White(), FontStyle::Normal, c.rich);
        std::vector<std::string> texts;
        for (const TextRun& run : runs)
            texts.push_back(run.utf8);
        EXPECT_EQ(texts, c.runs) << c.text;
    }
}

TEST(RichTextTest, ATagColourReplacesTheBaseAndStylesCombine) {
    // The colour tag's last two digits are alpha: 80 in hex is 128, hence 128 / 255. The bold tag
    // adds to the surrounding italic instead of replacing it.
    std::vector<TextRun> runs = ParseRichText("<i>a<color=#00FF0080><b>b</b></color></i>",
                                              {0.1f, 0.2f, 0.3f, 1.0f}, FontStyle::Normal, true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(runs[0].style, FontStyle::Italic);
    EXPECT_EQ(runs[1].color, (Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(runs[1].style, FontStyle::BoldItalic);
}

}  // namespace
