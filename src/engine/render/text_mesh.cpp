/*
 * Builds one text request from the mesh's settings, scaled and placed by the object's matrix, and
 * queues it after any outline copies.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/affine2.h"
#include "engine/render/draw_list_writer.h"
#include "engine/render/rich_text.h"
#include "engine/scene/transform.h"

namespace engine {

void TextMesh::Draw(DrawListWriter& writer, const Affine2& worldToPixels) {
    if (text_.empty()) return;
    Affine2 toPixels = worldToPixels * GetWorldMatrix(GetTransform());
    Color tint = GetDrawnColorProperty(kMainColorProperty);
    DrawText draw;
    draw.runs = ParseRichText(text_, color_, fontStyle_, richText_);
    for (TextRun& run : draw.runs)
        run.color = run.color * tint;
    // Font size 13 and character size 1 give 1.3 world units, so 65 pixels at a scale of 50.
    draw.fontSize = GetLineHeight() * toPixels.GetScale().y;
    draw.minFontSize = draw.fontSize;
    draw.lineSpacing = lineSpacing_;
    draw.center = toPixels.Apply({});
    draw.rotation = -toPixels.GetRotation();
    draw.alignment = anchor_;
    draw.wrap = false;
    draw.verticalOverflow = true;
    if (outlineWidth_ > 0.0f) {
        float offset = outlineWidth_ * toPixels.GetScale().y;
        for (Vec2 direction : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
            DrawText copy = draw;
            // Each run's alpha already holds the tint's, so the tint joins here with alpha 1. Run
            // alpha 0.8 under tint alpha 0.5 gives an opaque outline 0.4, not 0.2.
            for (TextRun& run : copy.runs)
                run.color =
                    outlineColor_.WithAlpha(outlineColor_.a * run.color.a) * tint.WithAlpha(1.0f);
            copy.center = draw.center + direction * offset;
            writer.AddText(std::move(copy));
        }
    }
    // Moved only now, since the outline copies are taken from it.
    writer.AddText(std::move(draw));
}

}  // namespace engine
