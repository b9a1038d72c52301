#pragma once

#include <string>
#include <utility>

#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/text_anchor.h"

namespace engine {

/// A text drawn in the world at its object's position: `anchor` says which point of the text
/// block sits there, and lines align to the anchor's side. One line is fontSize *
/// characterSize / 10 world units high, times the object's scale.
class TextMesh : public Renderer {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    float GetCharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    TextAnchor GetAnchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool GetRichText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }
    float GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    /// An outline of `width` world units around the letters (four offset copies drawn first);
    /// a width of 0 draws none.
    Color GetOutlineColor() const { return outlineColor_; }
    float GetOutlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    /// World units of one line's font height, before the object's scale.
    float GetLineHeight() const { return static_cast<float>(fontSize_) * characterSize_ * 0.1f; }

    void Draw(DrawListWriter& writer, const Affine2& worldToPixels) override;

private:
    std::string text_;
    int fontSize_ = 13;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    FontStyle fontStyle_ = FontStyle::Normal;
    Color color_ = Color::White();
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;
};

}  // namespace engine
