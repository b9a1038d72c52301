/*
 * Packs a label into one DrawText for the writer. Sizes are scaled to pixels here, while wrapping,
 * fitting and glyph layout are left to the receiver as settings.
 */
#include "engine/ui/text.h"

#include "engine/render/draw_list_writer.h"
#include "engine/render/rich_text.h"

namespace engine {

void Text::DrawElement(DrawListWriter& writer, const GraphicDrawContext& context,
                       const Color* solid) {
    if (text_.empty()) return;
    const Affine2& m = context.localToPixels;
    Vec2 scale = m.GetScale();
    DrawText draw;
    draw.runs = ParseRichText(text_, solid ? *solid : GetColor(), fontStyle_, supportRichText_);
    for (TextRun& run : draw.runs) {
        // Replaces colours set by rich text tags too, so a shadow is one colour throughout.
        if (solid) run.color = *solid;
        run.color = run.color * context.multiplier;
    }
    // With best fit the maximum size takes the place of the font size, as the fit shrinks from
    // there.
    draw.fontSize = static_cast<float>(bestFit_ ? maxSize_ : fontSize_) * scale.y;
    draw.bestFit = bestFit_;
    draw.minFontSize = static_cast<float>(minSize_) * scale.y;
    draw.lineSpacing = lineSpacing_;
    draw.center = m.Apply(context.rect.GetCenter());
    draw.size = {context.rect.width * scale.x, context.rect.height * scale.y};
    // The map flips y, so its x axis turns the other way on screen.
    draw.rotation = -m.GetRotation();
    draw.alignment = alignment_;
    draw.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    draw.verticalOverflow = verticalOverflow_ == VerticalWrapMode::Overflow;
    writer.AddText(std::move(draw));
}

}  // namespace engine
