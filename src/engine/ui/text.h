/*
 * Holds a label's text and layout settings, which the setters store without any layout work or
 * checks. DrawElement reads them afresh on each draw, so a change shows at the next one and the
 * order of setter calls does not matter.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/render/text_anchor.h"
#include "engine/ui/graphic.h"

namespace engine {

// Wrap breaks lines at the element's width; DrawElement passes the choice on as a flag.
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A UI label: UTF-8 text (Chinese included) laid out in the element's rectangle.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    // Stored as given; rich text tags are parsed when the label is drawn, so GetText returns them
    // too.
    void SetText(std::string text) { text_ = std::move(text); }
    /// In canvas units.
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor GetAlignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    float GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool GetSupportRichText() const { return supportRichText_; }
    // When off, the parser is told so at the next draw; the stored text is unchanged.
    void SetSupportRichText(bool value) { supportRichText_ = value; }
    /// With best fit the font shrinks from the max size down to the min size until it fits.
    bool GetResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
    int GetResizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size) { minSize_ = size; }
    int GetResizeTextMaxSize() const { return maxSize_; }
    // Used in place of the font size while best fit is on, and ignored otherwise.
    void SetResizeTextMaxSize(int size) { maxSize_ = size; }
    HorizontalWrapMode GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    VerticalWrapMode GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }

    // Draws nothing for an empty text.
    void DrawElement(DrawListWriter& writer, const GraphicDrawContext& context,
                     const Color* solid) override;

private:
    std::string text_;
    // Has no effect while best fit is on.
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;
    bool bestFit_ = false;
    // Both bounds are in canvas units, like the font size, and are scaled to pixels when drawn.
    int minSize_ = 10;
    int maxSize_ = 40;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace engine
