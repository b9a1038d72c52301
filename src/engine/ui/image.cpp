/*
 * Turns an image's settings into triangles and sends them to the draw list. DrawElement has
 * BuildMesh fill the scratch mesh in element units, then maps each position to pixels and each
 * texture coordinate into the sprite. BuildMesh picks the path by image type, and all paths append
 * to the same UIMesh, mostly through BuildQuad. Texture coordinates stay 0..1 over the whole
 * sprite until DrawElement converts them, so the mesh can be built and measured without a writer.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_writer.h"

namespace engine {

namespace {

// A point on the border of the square [-1, 1]^2 in the direction of `degrees`.
Vec2 SquareBorderPoint(float degrees) {
    // Dividing by the larger component pushes the unit circle's point out to the square: 45
    // degrees gives (1, 1) and 0 degrees gives (1, 0). The divisor is never below about 0.7, so it
    // cannot be zero.
    float radians = degrees * kDegToRad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// fmod keeps the sign of its first argument, so a negative remainder is moved up by one modulus:
// -135 by 90 gives -45, then 45.
float PositiveMod(float value, float modulus) {
    float r = std::fmod(value, modulus);
    return r < 0.0f ? r + modulus : r;
}

}  // namespace

void UIMesh::Clear() {
    positions.clear();
    uvs.clear();
    indices.clear();
}

// Sums half the cross product of two edges per triangle. The absolute value makes winding
// irrelevant, which matters because radial fills wind either way. Overlapping triangles would
// count twice.
float UIMesh::GetArea() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = positions[indices[i]];
        Vec2 b = positions[indices[i + 1]];
        Vec2 c = positions[indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

Rect Image::AspectFitted(const Rect& rect) const {
    // Both heights are divisors below, so zero ones leave the rectangle as it is.
    if (!preserveAspect_ || !sprite_ || sprite_->GetHeight() == 0 || rect.height <= 0.0f) {
        return rect;
    }
    float spriteRatio = static_cast<float>(sprite_->GetWidth()) / sprite_->GetHeight();
    float rectRatio = rect.width / rect.height;
    Rect fitted = rect;
    // Shrink about the rectangle's centre, keeping the side that already fits.
    if (spriteRatio > rectRatio) {
        // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1, so the height becomes 50
        // and y moves up by 25.
        fitted.height = rect.width / spriteRatio;
        fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
    } else {
        fitted.width = rect.height * spriteRatio;
        fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
    }
    return fitted;
}

// Appends rather than replaces: indices start from the current vertex count, so several quads can
// share one mesh. Corners run bottom left, bottom right, top right, top left, and the texture
// coordinates must keep that order.
void Image::BuildQuad(const Rect& rect, Vec2 uvMin, Vec2 uvMax, UIMesh& out) const {
    int first = static_cast<int>(out.positions.size());
    Vec2 lo = rect.GetMin();
    Vec2 hi = rect.GetMax();
    out.positions.insert(out.positions.end(), {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
    out.uvs.insert(out.uvs.end(), {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}});
    out.indices.insert(out.indices.end(),
                       {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Needs a sprite; BuildMesh checks for one before calling.
void Image::BuildSliced(const Rect& rect, float referencePixelsPerUnit, UIMesh& out) const {
    const SpriteBorder& border = sprite_->GetBorder();
    // Converts border pixels to element units: a reference of 100 and a sprite of 50 pixels per
    // unit make each border pixel 2 units wide.
    float unitsPerPixel =
        referencePixelsPerUnit > 0.0f ? referencePixelsPerUnit / sprite_->GetPixelsPerUnit() : 1.0f;
    float left = border.left * unitsPerPixel;
    float right = border.right * unitsPerPixel;
    float bottom = border.bottom * unitsPerPixel;
    float top = border.top * unitsPerPixel;
    // Borders wider than the element shrink together, as corners must not overlap.
    if (left + right > rect.width && left + right > 0.0f) {
        // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, which leaves no
        // middle column.
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float w = static_cast<float>(sprite_->GetWidth());
    float h = static_cast<float>(sprite_->GetHeight());
    float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // The texture cuts use the unscaled border pixels, so a shrunken corner still shows its whole
    // part of the sprite. A 10 pixel left border of a 100 pixel sprite cuts at 0.1.
    float us[4] = {0.0f, border.left / w, 1.0f - border.right / w, 1.0f};
    float vs[4] = {0.0f, border.bottom / h, 1.0f - border.top / h, 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            // Drops empty cells, such as the side columns of a sprite without borders or a middle
            // squeezed out by the scaling above.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            BuildQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]},
                      {us[i + 1], vs[j + 1]}, out);
        }
    }
}

void Image::BuildFilled(const Rect& rect, UIMesh& out) const {
    // The mesh stays empty, and DrawElement then emits nothing.
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        bool fromEnd = fillOrigin_ == 1;  // right or top
        // The rectangle and the texture are cut by the same fractions, so the sprite is uncovered
        // rather than squeezed. An amount of 0.25 from the right of a 200 wide element gives lo
        // 0.75 and hi 1: a 50 wide strip starting at 150.
        float lo = fromEnd ? 1.0f - fillAmount_ : 0.0f;
        float hi = fromEnd ? 1.0f : fillAmount_;
        Rect part = rect;
        Vec2 uvMin{0.0f, 0.0f};
        Vec2 uvMax{1.0f, 1.0f};
        if (horizontal) {
            part.x = rect.x + rect.width * lo;
            part.width = rect.width * (hi - lo);
            uvMin.x = lo;
            uvMax.x = hi;
        } else {
            part.y = rect.y + rect.height * lo;
            part.height = rect.height * (hi - lo);
            uvMin.y = lo;
            uvMax.y = hi;
        }
        BuildQuad(part, uvMin, uvMax, out);
        return;
    }
    // A full circle needs no fan; one quad covers the same rectangle.
    if (fillAmount_ >= 1.0f) {
        BuildQuad(rect, {0.0f, 0.0f}, {1.0f, 1.0f}, out);
        return;
    }
    // Radial: a fan from the centre over the sector, in the square [-1, 1]^2 mapped onto the
    // rectangle, so that 45 degrees always meets a corner.
    static constexpr float kOriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // SetFillOrigin stores any integer, so the clamp keeps the table index in range.
    float start = kOriginAngles[std::clamp(fillOrigin_, 0, 3)];
    float direction = fillClockwise_ ? -1.0f : 1.0f;
    float sweep = 360.0f * fillAmount_;
    std::vector<float> offsets{0.0f};
    // Degrees from the start to the first corner of the square in the fill direction. From the
    // bottom (-90) clockwise it is PositiveMod(-135, 90) = 45. Corners must be rim points, or a
    // triangle's edge would cut them off.
    float firstCorner =
        fillClockwise_ ? PositiveMod(start - 45.0f, 90.0f) : PositiveMod(45.0f - start, 90.0f);
    // Offset 0 is already in the list, so a start on a corner goes on to the next one.
    if (firstCorner == 0.0f) firstCorner = 90.0f;
    // The strict comparison keeps a corner at the very end from being added twice. For half a
    // circle from the bottom the offsets become 0, 45, 135 and 180, which makes three triangles.
    for (float offset = firstCorner; offset < sweep; offset += 90.0f)
        offsets.push_back(offset);
    offsets.push_back(sweep);

    auto toRect = [&rect](Vec2 n) {
        return Vec2{rect.x + (n.x + 1.0f) * 0.5f * rect.width,
                    rect.y + (n.y + 1.0f) * 0.5f * rect.height};
    };
    auto toUv = [](Vec2 n) { return Vec2{(n.x + 1.0f) * 0.5f, (n.y + 1.0f) * 0.5f}; };
    int center = static_cast<int>(out.positions.size());
    out.positions.push_back(toRect({}));
    out.uvs.push_back(toUv({}));
    for (float offset : offsets) {
        Vec2 n = SquareBorderPoint(start + direction * offset);
        out.positions.push_back(toRect(n));
        out.uvs.push_back(toUv(n));
    }
    for (size_t i = 1; i < offsets.size(); ++i) {
        // Rim points follow the centre directly, so a is the rim point of offset i - 1 and a + 1
        // that of offset i.
        int a = center + static_cast<int>(i);
        out.indices.insert(out.indices.end(), {center, a, a + 1});
    }
}

// Clears the output first, so a caller can reuse one mesh, and leaves it empty for a rectangle
// without area. Only Simple and Filled pass through AspectFitted; Sliced always covers the whole
// rectangle.
void Image::BuildMesh(const Rect& rect, float referencePixelsPerUnit, UIMesh& out) const {
    out.Clear();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    switch (type_) {
        case ImageType::Sliced:
            if (sprite_) {
                BuildSliced(rect, referencePixelsPerUnit, out);
            } else {
                BuildQuad(rect, {0.0f, 0.0f}, {1.0f, 1.0f}, out);
            }
            return;
        case ImageType::Filled:
            BuildFilled(AspectFitted(rect), out);
            return;
        case ImageType::Simple:
            BuildQuad(AspectFitted(rect), {0.0f, 0.0f}, {1.0f, 1.0f}, out);
            return;
    }
}

void Image::DrawElement(DrawListWriter& writer, const GraphicDrawContext& context,
                        const Color* solid) {
    // The scratch mesh is a member so that its vectors keep their capacity between draws.
    BuildMesh(context.rect, context.referencePixelsPerUnit, scratch_);
    if (scratch_.indices.empty()) return;
    Color color = (solid ? *solid : GetColor()) * context.multiplier;
    writer.BeginGeometry(sprite_.get());
    for (size_t i = 0; i < scratch_.positions.size(); ++i) {
        writer.AddVertex(context.localToPixels.Apply(scratch_.positions[i]), color,
                         SpriteUv(scratch_.uvs[i]));
    }
    for (size_t i = 0; i + 2 < scratch_.indices.size(); i += 3)
        writer.AddTriangle(scratch_.indices[i], scratch_.indices[i + 1], scratch_.indices[i + 2]);
}

}  // namespace engine
