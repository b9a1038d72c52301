#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Appends to a draw list, merging consecutive geometry of one texture, blend and clip into one
/// command so that the platform draws few batches.
class DrawListWriter {
public:
    explicit DrawListWriter(DrawList& list) : list_(list) {}

    DrawList& GetList() { return list_; }
    void SetClip(PixelRect clip) { clip_ = clip; }
    PixelRect GetClip() const { return clip_; }

    /// Fills the clip rectangle with a colour.
    void AddClear(Color color);

    /// Opens geometry for a texture (nullptr: colour only); the vertices that follow are
    /// numbered from 0 for AddTriangle until the next BeginGeometry.
    void BeginGeometry(const Sprite* texture, BlendMode blend = BlendMode::Alpha);
    /// Position in draw pixels, uv with (0, 0) at the texture's top left.
    void AddVertex(Vec2 position, Color color, Vec2 uv = {});
    void AddTriangle(int i0, int i1, int i2);
    /// Corners in order around the quad; two triangles.
    void AddQuad(const Vec2 (&positions)[4], const Vec2 (&uvs)[4], Color color);

    void AddText(DrawText text);

private:
    DrawList& list_;
    PixelRect clip_;
    int baseVertex_ = 0;
};

/// A texture coordinate of the draw list from a sprite-space one (0..1 from the bottom left).
constexpr Vec2 SpriteUv(Vec2 fromBottomLeft) {
    return {fromBottomLeft.x, 1.0f - fromBottomLeft.y};
}

}  // namespace engine
