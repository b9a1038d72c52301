/*
 * Keeps a time-ordered list of past positions and turns it into a tapered, tinted polyline. The
 * late update ages the list and may append to it; drawing rebuilds the strip from it, adding the
 * object's current position while emitting.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/transform.h"

namespace engine {

void TrailRenderer::Forget(float now) {
    // Points are appended in time order, so everything before the first young enough one goes; a
    // point exactly `time_` old goes too.
    auto alive = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& p) { return now - p.time < time_; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::LateUpdate() {
    float now = Engine::Get().GetTime().GetTime();
    Forget(now);
    if (!emitting_) return;
    Vec3 position = GetTransform().GetPosition();
    // Distance ignores z, so movement in depth alone adds no point.
    if (points_.empty() ||
        Vec2::Distance(points_.back().position.xy(), position.xy()) >= minVertexDistance_) {
        points_.push_back({position, now});
    }
}

std::vector<PolylinePoint> TrailRenderer::GetWorldPoints() const {
    std::vector<PolylinePoint> strip;
    strip.reserve(points_.size() + 1);
    for (const Point& p : points_)
        strip.push_back({p.position.xy(), 0.0f, {}});
    if (emitting_) strip.push_back({GetTransform().GetPosition().xy(), 0.0f, {}});
    if (strip.size() < 2) return {};
    // Lengths are measured from the head (start) back to the tail (end).
    std::vector<float> fromHead(strip.size(), 0.0f);
    // Segments of 3 then 1 give fromHead 4, 1, 0, hence t of 1, 0.25, 0 below.
    for (size_t i = strip.size() - 1; i-- > 0;) {
        fromHead[i] = fromHead[i + 1] + Vec2::Distance(strip[i].position, strip[i + 1].position);
    }
    float total = fromHead.front();
    for (size_t i = 0; i < strip.size(); ++i) {
        // When all points coincide the total is 0, and the whole strip takes the start values.
        float t = total > 0.0f ? fromHead[i] / total : 0.0f;
        strip[i].width = LerpUnclamped(startWidth_, endWidth_, t);
        strip[i].color = Color::Lerp(startColor_, endColor_, t);
    }
    return strip;
}

void TrailRenderer::Draw(DrawListWriter& writer, const Affine2& worldToPixels) {
    AppendPolyline(writer, worldToPixels, GetWorldPoints(),
                   GetDrawnColorProperty(kMainColorProperty));
}

}  // namespace engine
