#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
/// 1 right, 2 top, 3 left.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

/// Triangles in element units with sprite texture coordinates (0..1 from the bottom left).
struct UIMesh {
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
    std::vector<int> indices;

    void Clear();
    /// Total area of the triangles (element units squared).
    float GetArea() const;
};

/// A UI picture: a sprite (or a plain rectangle without one) stretched over the element, drawn
/// whole, nine-sliced by the sprite's borders, or filled to a fraction.
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    ImageType GetType() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    /// 0..1; only a Filled image uses it.
    float GetFillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    bool GetFillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool GetFillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill) { fillCenter_ = fill; }
    /// Fit the sprite's proportions inside the element (Simple and Filled).
    bool GetPreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    /// The triangles this image shows in `rect` (element units).
    void BuildMesh(const Rect& rect, float referencePixelsPerUnit, UIMesh& out) const;

    void DrawElement(DrawListWriter& writer, const GraphicDrawContext& context,
                     const Color* solid) override;

private:
    Rect AspectFitted(const Rect& rect) const;
    void BuildQuad(const Rect& rect, Vec2 uvMin, Vec2 uvMax, UIMesh& out) const;
    void BuildSliced(const Rect& rect, float referencePixelsPerUnit, UIMesh& out) const;
    void BuildFilled(const Rect& rect, UIMesh& out) const;

    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    UIMesh scratch_;
};

}  // namespace engine
