/*
 * Turns a list of positions into a drawable strip: GetWorldPoints places them in world space and
 * blends width and colour by distance travelled, and Draw hands the result and the tint to
 * AppendPolyline.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/affine2.h"
#include "engine/scene/transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count < 0 ? 0 : static_cast<size_t>(count));
}

std::vector<PolylinePoint> LineRenderer::GetWorldPoints() const {
    std::vector<PolylinePoint> points;
    if (positions_.size() < 2) return points;
    Affine2 toWorld = useWorldSpace_ ? Affine2{} : GetWorldMatrix(GetTransform());
    points.reserve(positions_.size());
    float total = 0.0f;
    std::vector<float> along{0.0f};
    for (size_t i = 0; i < positions_.size(); ++i) {
        Vec2 p = toWorld.Apply(positions_[i].xy());
        if (i > 0) {
            total += Vec2::Distance(p, points.back().position);
            along.push_back(total);
        }
        points.push_back({p, 0.0f, {}});
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // Points at distances 0, 1 and 4 get t 0, 0.25 and 1, so the blend follows length, not
        // index. When all points coincide, total is 0 and the index is used instead, which avoids
        // 0 / 0.
        float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / (points.size() - 1);
        points[i].width = LerpUnclamped(startWidth_, endWidth_, t);
        points[i].color = Color::Lerp(startColor_, endColor_, t);
    }
    return points;
}

void LineRenderer::Draw(DrawListWriter& writer, const Affine2& worldToPixels) {
    AppendPolyline(writer, worldToPixels, GetWorldPoints(),
                   GetDrawnColorProperty(kMainColorProperty));
}

}  // namespace engine
