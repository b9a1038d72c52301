/*
 * Checks how a text is broken into lines, aligned in its box and shrunk to fit, and which of its
 * properties enter the layout key. The layout tests build a draw text, lay it out with a real font
 * and compare the placed pieces with what the same font measures, so few expected numbers depend
 * on the font file. The key test needs neither window nor font and compares key strings alone.
 */
#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/sdl/text_cache.h"
#include "platform/sdl/window.h"

namespace platform::sdl {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = Window::Open({"layout", 64, 64, true});
        ASSERT_NE(window_, nullptr);
        font_ = std::make_unique<TextCache>(window_->GetRenderer(), HOOPDROP_FONT_PATH);
        ASSERT_TRUE(font_->HasFont());
    }

    // Builds a white, single-run text. Its centre is half its size, which puts a corner of the box
    // at the origin.
    static engine::DrawText Text(std::string utf8, engine::Vec2 size, float fontSize = 20.0f) {
        engine::DrawText text;
        text.runs.push_back({std::move(utf8), engine::Color::White()});
        text.size = size;
        text.center = size * 0.5f;
        text.fontSize = fontSize;
        return text;
    }

    // Collects the distinct y values of the pieces, so the size of the set is the number of lines.
    // Pieces on one line must have exactly equal y for this to work, and a line without pieces is
    // not counted.
    static std::set<float> Lines(const TextLayout& layout) {
        std::set<float> ys;
        for (const PlacedText& piece : layout.pieces)
            ys.insert(piece.y);
        return ys;
    }

    std::unique_ptr<Window> window_;
    // Declared after window_ and so destroyed before it, since the cache was given that window's
    // renderer.
    std::unique_ptr<TextCache> font_;
};

TEST_F(TextLayoutTest, NewLinesAndNarrowBoxesMakeLines) {
    EXPECT_EQ(Lines(LayOutText(Text("一\n二", {400, 200}), *font_)).size(), 2u);
    EXPECT_EQ(Lines(LayOutText(Text("一二三四五六", {400, 200}), *font_)).size(), 1u);
    // About two characters of 20 pixels fit in 45 pixels: Chinese breaks between characters.
    EXPECT_EQ(Lines(LayOutText(Text("一二三四五六", {45, 400}), *font_)).size(), 3u);
    // Latin breaks at spaces only.
    EXPECT_EQ(Lines(LayOutText(Text("tap to play", {40, 400}), *font_)).size(), 3u);

    // The same text and box made three lines above; with wrapping off the width no longer breaks
    // it.
    engine::DrawText unwrapped = Text("一二三四五六", {45, 400});
    unwrapped.wrap = false;
    EXPECT_EQ(Lines(LayOutText(unwrapped, *font_)).size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
    struct Case {
        engine::TextAnchor anchor;
        float x;  // fraction of the free width left of the line
        float y;  // fraction of the free height above it
    };
    const engine::Vec2 box{300, 100};
    const int width = font_->Measure("最高分", 20, engine::FontStyle::Normal);
    const int height = font_->GetLineHeight(20);
    for (Case c : {Case{engine::TextAnchor::UpperLeft, 0.0f, 0.0f},
                   Case{engine::TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   Case{engine::TextAnchor::LowerRight, 1.0f, 1.0f},
                   Case{engine::TextAnchor::UpperCenter, 0.5f, 0.0f}}) {
        engine::DrawText text = Text("最高分", box);
        text.alignment = c.anchor;
        TextLayout layout = LayOutText(text, *font_);
        ASSERT_EQ(layout.pieces.size(), 1u);
        EXPECT_NEAR(layout.pieces[0].x, (box.x - width) * c.x, 1.0f);
        EXPECT_NEAR(layout.pieces[0].y, (box.y - height) * c.y, 1.0f);
    }
}

TEST_F(TextLayoutTest, RunsFollowEachOtherOnTheLine) {
    engine::DrawText text = Text("x", {400, 100});
    text.runs = {{"分数 ", engine::Color::White()}, {"42", {1, 0, 0, 1}, engine::FontStyle::Bold}};
    TextLayout layout = LayOutText(text, *font_);
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.pieces[1].run, 1);
    EXPECT_EQ(layout.pieces[1].style, engine::FontStyle::Bold);
    // The second run starts where the first ends, and the space that closes the first run counts
    // towards its width.
    EXPECT_NEAR(layout.pieces[1].x, font_->Measure("分数 ", 20, engine::FontStyle::Normal), 1.0f);
    EXPECT_EQ(layout.pieces[0].y, layout.pieces[1].y);
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    engine::DrawText text = Text("一二三四五六七八", {100, 30}, 40.0f);
    // Without wrapping the eight characters stay on one line, so the text can fit the width only
    // by getting smaller.
    text.wrap = false;
    text.bestFit = true;
    text.minFontSize = 4.0f;
    TextLayout layout = LayOutText(text, *font_);
    EXPECT_LT(layout.fontSize, 40);
    EXPECT_LE(font_->Measure("一二三四五六七八", layout.fontSize, engine::FontStyle::Normal), 100);
    // One size larger would be too wide, which shows that the layout picked the largest size that
    // fits and did not shrink further than needed.
    EXPECT_GT(font_->Measure("一二三四五六七八", layout.fontSize + 1, engine::FontStyle::Normal),
              100);

    // At 20 pixels the eight characters are wider than the box, yet the minimum size wins:
    // shrinking stops there and the text sticks out.
    text.minFontSize = 20.0f;
    EXPECT_EQ(LayOutText(text, *font_).fontSize, 20);

    // Best fit shrinks but does not enlarge: one character of 30 in a box of 100 keeps its size.
    engine::DrawText fitting = Text("一", {100, 100}, 30.0f);
    fitting.bestFit = true;
    EXPECT_EQ(LayOutText(fitting, *font_).fontSize, 30);
}

TEST_F(TextLayoutTest, LinesBelowTheBoxGoWithoutVerticalOverflow) {
    engine::DrawText text = Text("一\n二\n三\n四", {100, 50});
    EXPECT_EQ(Lines(LayOutText(text, *font_)).size(), 4u);
    text.verticalOverflow = false;
    TextLayout layout = LayOutText(text, *font_);
    // Whole lines alone are kept, hence the integer division: with a line skip of 24, 50 / 24
    // would leave 2 of the 4 lines.
    EXPECT_EQ(Lines(layout).size(), 50u / static_cast<unsigned>(font_->GetLineSkip(20)));
}

TEST(TextLayoutKeyTest, OnlyWhatMovesAGlyphChangesTheKey) {
    engine::DrawText base;
    base.runs.push_back({"最高分", engine::Color::White()});
    base.size = {200, 60};
    std::string baseKey;
    WriteLayoutKey(base, baseKey);

    struct Case {
        const char* what;
        void (*change)(engine::DrawText&);
        bool keyChanges;
    };
    // Each case changes one property of a copy of the base. Where a new key is expected, the new
    // value has to differ from the base's, or the key would rightly stay the same.
    const Case cases[] = {
        {"center",
         [](engine::DrawText& t) {
             t.center = {50, 70};
         },
         false},
        {"rotation", [](engine::DrawText& t) { t.rotation = 30.0f; }, false},
        {"colour", [](engine::DrawText& t) { t.runs[0].color = engine::Color::Black(); }, false},
        {"font size", [](engine::DrawText& t) { t.fontSize = 20.0f; }, true},
        {"min font size", [](engine::DrawText& t) { t.minFontSize = 8.0f; }, true},
        {"line spacing", [](engine::DrawText& t) { t.lineSpacing = 1.5f; }, true},
        {"width", [](engine::DrawText& t) { t.size.x = 201; }, true},
        {"height", [](engine::DrawText& t) { t.size.y = 61; }, true},
        {"alignment", [](engine::DrawText& t) { t.alignment = engine::TextAnchor::MiddleCenter; },
         true},
        {"best fit", [](engine::DrawText& t) { t.bestFit = true; }, true},
        {"wrap", [](engine::DrawText& t) { t.wrap = false; }, true},
        {"vertical overflow", [](engine::DrawText& t) { t.verticalOverflow = false; }, true},
        {"style", [](engine::DrawText& t) { t.runs[0].style = engine::FontStyle::Bold; }, true},
        {"text", [](engine::DrawText& t) { t.runs[0].utf8 = "最高"; }, true},
        // The same bytes split into two runs lay out as two runs.
        {"runs",
         [](engine::DrawText& t) {
             t.runs = {{"最高", engine::Color::White()}, {"分", engine::Color::White()}};
         },
         true},
    };
    for (const Case& c : cases) {
        engine::DrawText text = base;
        c.change(text);
        // The string starts out filled to show that writing a key replaces the old content. Were
        // the key appended, even the cases that expect an equal key would differ from baseKey.
        std::string key = "left over";
        WriteLayoutKey(text, key);
        EXPECT_EQ(key != baseKey, c.keyChanges) << c.what;
    }
}

}  // namespace
}  // namespace platform::sdl
