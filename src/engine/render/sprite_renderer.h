#pragma once

#include <memory>
#include <utility>

#include "engine/math/color.h"
#include "engine/render/rect.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Draws a sprite at its object's transform, its size in world units from the sprite's pixels
/// per unit times the object's scale, tinted by colour and the "_Color" property.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool GetFlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool GetFlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    /// The sprite's rectangle in the object's local units (pivot at the origin, mirrored by the
    /// flips); empty without a sprite.
    Rect GetLocalBounds() const;
    /// The local rectangle's corners in world space: bottom left, bottom right, top right, top
    /// left.
    void GetWorldCorners(Vec2 (&corners)[4]) const;

    void Draw(DrawListWriter& writer, const Affine2& worldToPixels) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
