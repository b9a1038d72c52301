#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/polyline.h"
#include "engine/render/renderer.h"

namespace engine {

/// A strip behind a moving object: after every frame's updates it records the object's world
/// position (when it has moved at least the minimum vertex distance) and forgets points older
/// than `time` seconds of game time. The start width and colour are at the object, the end ones
/// at the oldest point.
class TrailRenderer : public Renderer {
public:
    float GetTime() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float GetStartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float GetEndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    Color GetStartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    Color GetEndColor() const { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }
    float GetMinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    /// While off, no points are added and the trail fades out as its points age.
    bool GetEmitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    /// Forgets every recorded point.
    void Clear() { points_.clear(); }
    /// Recorded points, oldest first (the live head at the object is not among them).
    int GetPositionCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPosition(int index) const { return points_[index].position; }

    /// The strip from the oldest point to the object, with blended widths and colours (before
    /// the tint).
    std::vector<PolylinePoint> GetWorldPoints() const;

    void LateUpdate() override;
    void Draw(DrawListWriter& writer, const Affine2& worldToPixels) override;

private:
    struct Point {
        Vec3 position;
        float time;
    };

    void Forget(float now);

    std::vector<Point> points_;
    float time_ = 5.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
};

}  // namespace engine
