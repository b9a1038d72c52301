/*
 * Works out the canvas scale from the ratio of the available size to the reference resolution. The
 * size starts as the whole screen and shrinks to the camera's share when the canvas captured in
 * OnEnable is drawn through a camera. The match mode then turns the width and height ratios into
 * one factor.
 */
#include "ui/camera_canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

using engine::Vec2;

void CameraCanvasScaler::OnEnable() {
    m_CameraCanvas = GetComponent<engine::Canvas>();
    CanvasScaler::OnEnable();
}

void CameraCanvasScaler::HandleScaleWithScreenSize() {
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    engine::Canvas* canvas = m_CameraCanvas.Get();
    if (canvas && canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera) {
        if (engine::Camera* camera = canvas->GetWorldCamera()) {
            engine::Rect viewport = camera->GetRect();
            size.x *= viewport.width;
            size.y *= viewport.height;
        }
    }
    Vec2 reference = GetReferenceResolution();
    float scaleFactor = 1.0f;
    switch (GetScreenMatchMode()) {
        case engine::ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms makes opposite ratios cancel: a width ratio of 2 and a height
            // ratio of 0.5 at match 0.5 give logs 1 and -1, so the scale is 1, where a plain
            // average would give 1.25.
            float logWidth = std::log(size.x / reference.x) / std::log(kLogBase);
            float logHeight = std::log(size.y / reference.y) / std::log(kLogBase);
            float blended = engine::Lerp(logWidth, logHeight, GetMatchWidthOrHeight());
            scaleFactor = std::pow(kLogBase, blended);
            break;
        }
        case engine::ScreenMatchMode::Expand:
            scaleFactor = std::min(size.x / reference.x, size.y / reference.y);
            break;
        case engine::ScreenMatchMode::Shrink:
            scaleFactor = std::max(size.x / reference.x, size.y / reference.y);
            break;
    }
    ApplyScaleFactor(scaleFactor);
    ApplyReferencePixelsPerUnit(GetReferencePixelsPerUnit());
}
