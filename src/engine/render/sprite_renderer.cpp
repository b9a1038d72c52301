/*
 * Turns a sprite into one textured quad. The rectangle around the pivot goes through the object's
 * world matrix, then through the caller's matrix to pixels, and is written with matching texture
 * corners and the tint. Without a sprite the bounds are empty and drawing stops early.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/affine2.h"
#include "engine/render/draw_list_writer.h"
#include "engine/scene/transform.h"

namespace engine {

Rect SpriteRenderer::GetLocalBounds() const {
    if (!sprite_) return {};
    Vec2 size = sprite_->GetSize();
    Vec2 pivot = sprite_->GetPivot();
    // A flip mirrors the picture about the pivot.
    float px = flipX_ ? 1.0f - pivot.x : pivot.x;
    float py = flipY_ ? 1.0f - pivot.y : pivot.y;
    // Width 4 with pivot.x 0.25 spans x from -1 to 3; flipped, px is 0.75 and it spans -3 to 1.
    return {-px * size.x, -py * size.y, size.x, size.y};
}

void SpriteRenderer::GetWorldCorners(Vec2 (&corners)[4]) const {
    Rect local = GetLocalBounds();
    Affine2 world = GetWorldMatrix(GetTransform());
    Vec2 lo = local.GetMin();
    Vec2 hi = local.GetMax();
    corners[0] = world.Apply(lo);
    corners[1] = world.Apply({hi.x, lo.y});
    corners[2] = world.Apply(hi);
    corners[3] = world.Apply({lo.x, hi.y});
}

void SpriteRenderer::Draw(DrawListWriter& writer, const Affine2& worldToPixels) {
    if (!sprite_) return;
    Vec2 world[4];
    GetWorldCorners(world);
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i)
        pixels[i] = worldToPixels.Apply(world[i]);
    // The flipped bounds only shift the rectangle; swapping the texture coordinates mirrors the
    // picture inside it.
    float u0 = flipX_ ? 1.0f : 0.0f;
    float u1 = 1.0f - u0;
    float v0 = flipY_ ? 1.0f : 0.0f;
    float v1 = 1.0f - v0;
    Vec2 uvs[4] = {SpriteUv({u0, v0}), SpriteUv({u1, v0}), SpriteUv({u1, v1}), SpriteUv({u0, v1})};
    writer.BeginGeometry(sprite_.get());
    writer.AddQuad(pixels, uvs, color_ * GetDrawnColorProperty(kMainColorProperty));
}

}  // namespace engine
