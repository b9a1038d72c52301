/*
 * Turns a scene into the ordered drawing commands of one frame. Enabled cameras are sorted by
 * depth and renderers by order and distance; then each camera with a visible viewport sets the
 * clip, clears if asked, draws the sorted renderers and appends its own canvases. Canvases without
 * a camera come last, over the whole screen. The order of calls to the writer is the drawing
 * order.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_writer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/canvas_walk.h"

namespace engine {

namespace {

// Holds the sort keys, read once per renderer, so that comparisons need no further calls.
struct SortedRenderer {
    Renderer* renderer;
    int order;
    float z;
};

// Flips from a bottom-left to a top-left origin: the lower half of a 600 pixel screen, y 0 and
// height 300, gets y 300.
PixelRect ToDrawRect(const Rect& pixels, const Screen& screen) {
    return {pixels.x, static_cast<float>(screen.height) - pixels.y - pixels.height, pixels.width,
            pixels.height};
}

}  // namespace

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    texts.clear();
    commands.clear();
}

void BuildDrawList(Scene& scene, const Screen& screen, DrawList& out) {
    out.Clear();
    out.screenWidth = screen.width;
    out.screenHeight = screen.height;
    DrawListWriter writer(out);

    std::vector<Camera*> cameras;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (camera->IsEnabled()) cameras.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the order in which the scene returned them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->GetDepth() < b->GetDepth();
    });

    std::vector<SortedRenderer> renderers;
    for (Renderer* renderer : scene.FindObjectsOfType<Renderer>()) {
        if (!renderer->IsEnabled()) continue;
        renderers.push_back(
            {renderer, renderer->GetSortingOrder(), renderer->GetTransform().GetPosition().z});
    }
    // By order, then far to near; ties keep scene order.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const SortedRenderer& a, const SortedRenderer& b) {
                         // The z values are swapped between the sides to sort them descending: at
                         // equal order, z 5 is drawn before z 1.
                         return std::tie(a.order, b.z) < std::tie(b.order, a.z);
                     });

    std::vector<Canvas*> canvases = CollectSortingCanvases(scene);
    for (Camera* camera : cameras) {
        Rect pixels = camera->GetPixelRect(screen);
        // Skips the camera's canvases as well as its renderers.
        if (pixels.width <= 0.0f || pixels.height <= 0.0f) continue;
        writer.SetClip(ToDrawRect(pixels, screen));
        if (camera->GetClearFlags() == CameraClearFlags::SolidColor) {
            // The background is made opaque whatever alpha the camera's colour holds.
            writer.AddClear(camera->GetBackgroundColor().WithAlpha(1.0f));
        }
        Affine2 worldToPixels = camera->GetWorldToDrawPixels(screen);
        for (const SortedRenderer& sorted : renderers)
            sorted.renderer->Draw(writer, worldToPixels);
        for (Canvas* canvas : canvases) {
            if (canvas->GetRenderCamera() == camera) AppendCanvas(*canvas, screen, writer);
        }
    }
    // The clip still holds the last camera's viewport, so it is widened before the overlays.
    writer.SetClip(ToDrawRect(
        {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)}, screen));
    for (Canvas* canvas : canvases) {
        if (!canvas->GetRenderCamera()) AppendCanvas(*canvas, screen, writer);
    }
}

}  // namespace engine
