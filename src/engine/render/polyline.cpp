#include "engine/render/polyline.h"

#include <algorithm>

#include "engine/render/affine2.h"
#include "engine/render/draw_list_writer.h"

namespace engine {

namespace {

constexpr float kMinSegment = 1e-5f;
// A sharp turn would throw the mitre far out; cap its length.
constexpr float kMaxMiter = 2.0f;

Vec2 Perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

void ComputePolylineEdges(const std::vector<PolylinePoint>& points, std::vector<Vec2>& left,
                          std::vector<Vec2>& right, std::vector<int>& used) {
    left.clear();
    right.clear();
    used.clear();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (!used.empty() &&
            (points[i].position - points[used.back()].position).SqrLength() < kMinSegment) {
            continue;
        }
        used.push_back(i);
    }
    if (used.size() < 2) {
        used.clear();
        return;
    }
    size_t n = used.size();
    for (size_t k = 0; k < n; ++k) {
        Vec2 p = points[used[k]].position;
        Vec2 in = k > 0 ? (p - points[used[k - 1]].position).Normalized() : Vec2{};
        Vec2 out = k + 1 < n ? (points[used[k + 1]].position - p).Normalized() : Vec2{};
        Vec2 normal;
        float scale = 1.0f;
        if (k == 0) {
            normal = Perpendicular(out);
        } else if (k + 1 == n) {
            normal = Perpendicular(in);
        } else {
            Vec2 n1 = Perpendicular(in);
            Vec2 miter = (n1 + Perpendicular(out)).Normalized();
            if (miter.SqrLength() == 0.0f) miter = n1;
            float cosHalf = Vec2::Dot(miter, n1);
            scale = cosHalf > 1.0f / kMaxMiter ? 1.0f / cosHalf : kMaxMiter;
            normal = miter;
        }
        Vec2 offset = normal * (points[used[k]].width * 0.5f * scale);
        left.push_back(p + offset);
        right.push_back(p - offset);
    }
}

void AppendPolyline(DrawListWriter& writer, const Affine2& worldToPixels,
                    const std::vector<PolylinePoint>& points, Color tint) {
    std::vector<Vec2> left;
    std::vector<Vec2> right;
    std::vector<int> used;
    ComputePolylineEdges(points, left, right, used);
    if (used.empty()) return;
    writer.BeginGeometry(nullptr);
    for (size_t k = 0; k < used.size(); ++k) {
        Color color = points[used[k]].color * tint;
        writer.AddVertex(worldToPixels.Apply(left[k]), color);
        writer.AddVertex(worldToPixels.Apply(right[k]), color);
    }
    for (int k = 0; k + 1 < static_cast<int>(used.size()); ++k) {
        int a = 2 * k;
        writer.AddTriangle(a, a + 1, a + 3);
        writer.AddTriangle(a, a + 3, a + 2);
    }
}

}  // namespace engine
