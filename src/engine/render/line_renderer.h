#pragma once

#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/polyline.h"
#include "engine/render/renderer.h"

namespace engine {

/// A strip through two or more points, its width and colour blended from start to end along its
/// length. Points are world positions, or local to the object when not in world space; widths
/// are in world units.
class LineRenderer : public Renderer {
public:
    int GetPositionCount() const { return static_cast<int>(positions_.size()); }
    /// New points start at the origin.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const { return positions_[index]; }
    void SetPosition(int index, Vec3 position) { positions_[index] = position; }
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& GetPositions() const { return positions_; }

    float GetStartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float GetEndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    Color GetStartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    Color GetEndColor() const { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }
    bool GetUseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    /// The points in world space with their blended widths and colours (before the tint).
    std::vector<PolylinePoint> GetWorldPoints() const;

    void Draw(DrawListWriter& writer, const Affine2& worldToPixels) override;

private:
    std::vector<Vec3> positions_{Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 1.0f}};
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool useWorldSpace_ = true;
};

}  // namespace engine
