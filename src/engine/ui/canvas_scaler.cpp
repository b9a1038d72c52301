/*
 * Computes a scale factor and a reference pixels-per-unit value and hands them to the Canvas on
 * the same object. OnEnable finds the canvas; UpdateScale then runs every frame and picks a
 * handler by mode, so new settings or a resized screen take effect at the next update. On a nested
 * canvas UpdateScale does nothing.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace engine {

void CanvasScaler::OnEnable() {
    // The canvas is looked up only here, so one added later is not found until the scaler is
    // enabled again.
    canvas_ = GetComponent<Canvas>();
    UpdateScale();
}

void CanvasScaler::OnDisable() {
    // These are the defaults a Canvas starts with, not the values it held before the scaler was
    // enabled.
    ApplyScaleFactor(1.0f);
    ApplyReferencePixelsPerUnit(100.0f);
}

void CanvasScaler::UpdateScale() {
    Canvas* canvas = canvas_.Get();
    if (!canvas || !canvas->IsRootCanvas()) return;
    if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize) {
        HandleScaleWithScreenSize();
    } else {
        HandleConstantPixelSize();
    }
}

float CanvasScaler::ComputeScaleFactor(Vec2 size, Vec2 referenceResolution, ScreenMatchMode mode,
                                       float matchWidthOrHeight) {
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || size.x <= 0.0f ||
        size.y <= 0.0f) {
        return 1.0f;
    }
    float ratioWidth = size.x / referenceResolution.x;
    float ratioHeight = size.y / referenceResolution.y;
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // In logarithms, doubling and halving cancel out: ratios 2 and 0.5 with a match of 0.5
            // give 1 and -1, a blend of 0 and a factor of 1, where a plain average would give
            // 1.25.
            float logWidth = std::log2(ratioWidth);
            float logHeight = std::log2(ratioHeight);
            float blended = Lerp(logWidth, logHeight, matchWidthOrHeight);
            return std::pow(2.0f, blended);
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference: 800 by 600 on
            // a 1600 by 900 screen has ratios 2 and 1.5, so the factor is 1.5 and the canvas about
            // 1067 by 600 units.
            return std::min(ratioWidth, ratioHeight);
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps the canvas within the reference: the same screen gives factor
            // 2 and 800 by 450 units.
            return std::max(ratioWidth, ratioHeight);
    }
    return 1.0f;
}

void CanvasScaler::HandleScaleWithScreenSize() {
    const Screen& screen = Engine::Get().GetScreen();
    Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    ApplyScaleFactor(
        ComputeScaleFactor(size, referenceResolution_, screenMatchMode_, matchWidthOrHeight_));
    ApplyReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::HandleConstantPixelSize() {
    ApplyScaleFactor(scaleFactor_);
    ApplyReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::ApplyScaleFactor(float factor) {
    if (Canvas* canvas = canvas_.Get()) canvas->SetScaleFactor(factor);
}

void CanvasScaler::ApplyReferencePixelsPerUnit(float ppu) {
    if (Canvas* canvas = canvas_.Get()) canvas->SetReferencePixelsPerUnit(ppu);
}

}  // namespace engine
