/*
 * Turns a path with widths and colours into triangles. ComputePolylineEdges drops near-duplicate
 * points and offsets each kept one to both sides along its mitre; AppendPolyline recovers the
 * middle and side vector from each pair and lays out the vertices and triangles. left, right and
 * used run in parallel: entry k of each belongs to points[used[k]].
 */
#include "engine/render/polyline.h"

#include <algorithm>
#include <cmath>

#include "engine/render/affine2.h"
#include "engine/render/draw_list_writer.h"

namespace engine {

namespace {

// Compared with a squared length, so the actual gap is about 0.003 units.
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
        // Measured from the last kept point, not the previous one, so a run of tiny steps still
        // yields a point once they add up.
        if (!used.empty() &&
            (points[i].position - points[used.back()].position).SqrLength() < kMinSegment) {
            continue;
        }
        used.push_back(i);
    }
    if (used.size() < 2) {
        // An empty list tells AppendPolyline that there is nothing to draw.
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
            // When the path doubles straight back, the two normals cancel out and the incoming one
            // stands in.
            if (miter.SqrLength() == 0.0f) miter = n1;
            float cosHalf = Vec2::Dot(miter, n1);
            // Lengthening the mitre keeps the strip's width constant through a bend: a right-angle
            // turn has cosHalf 0.707 and scale 1.414. The cap takes over from a turn of 120
            // degrees, where cosHalf is 0.5.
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
    Vec2 scale = worldToPixels.GetScale();
    float pixelsPerUnit = 0.5f * (std::fabs(scale.x) + std::fabs(scale.y));
    // Written as a negated test so that a NaN scale is turned away along with zero.
    if (!(pixelsPerUnit > 0.0f)) return;
    float pixel = 1.0f / pixelsPerUnit;
    // Each point gives four vertices across the strip: the outer left edge (clear), the solid
    // part's left and right edges, the outer right edge (clear). The clear fringes, a pixel
    // wide, smooth the edges; a strip thinner than a pixel fades instead of thinning further.
    writer.BeginGeometry(nullptr);
    for (size_t k = 0; k < used.size(); ++k) {
        const PolylinePoint& point = points[used[k]];
        Vec2 middle = (left[k] + right[k]) * 0.5f;
        float halfWidth = point.width * 0.5f;
        // Keeps the mitre's stretch: its length is 1 on a straight run and up to 2 at a sharp
        // join, so the fringe offsets below follow the join too.
        Vec2 across = halfWidth > 0.0f ? (left[k] - middle) * (1.0f / halfWidth) : Vec2{};
        float solid = std::max(halfWidth - 0.5f * pixel, 0.0f);
        float outer = std::max(halfWidth, 0.0f) + 0.5f * pixel;
        Color color = point.color * tint;
        // At 100 pixels per unit, a width of 0.0025 is a quarter of a pixel and gets a quarter of
        // the alpha.
        color.a *= std::min(1.0f, point.width * pixelsPerUnit);
        Color clear = color.WithAlpha(0.0f);
        writer.AddVertex(worldToPixels.Apply(middle + across * outer), clear);
        writer.AddVertex(worldToPixels.Apply(middle + across * solid), color);
        writer.AddVertex(worldToPixels.Apply(middle - across * solid), color);
        writer.AddVertex(worldToPixels.Apply(middle - across * outer), clear);
    }
    for (int k = 0; k + 1 < static_cast<int>(used.size()); ++k) {
        // Point k owns vertices 4k to 4k + 3, so the second segment joins 4..7 to 8..11, with two
        // triangles for each of the three bands.
        int a = 4 * k;
        int b = a + 4;
        for (int edge = 0; edge < 3; ++edge) {
            writer.AddTriangle(a + edge, a + edge + 1, b + edge + 1);
            writer.AddTriangle(a + edge, b + edge + 1, b + edge);
        }
    }
}

}  // namespace engine
