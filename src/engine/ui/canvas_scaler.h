#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class Canvas;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sets the scale factor of the canvas on its object from the screen: a constant factor, or one
/// that fits a reference resolution to the screen. It recomputes when enabled and every frame.
class CanvasScaler : public Component {
public:
    ScaleMode GetUiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    Vec2 GetReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    /// 0 matches the width, 1 the height, between blends logarithmically.
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }
    /// The factor of the constant pixel size mode.
    float GetScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }

    /// Recomputes and applies the canvas's scale factor now.
    void UpdateScale();

    void OnEnable() override;
    void Update() override { UpdateScale(); }
    void OnDisable() override;

    /// The standard factor of the scale-with-screen-size mode for a size in pixels.
    static float ComputeScaleFactor(Vec2 size, Vec2 referenceResolution, ScreenMatchMode mode,
                                    float matchWidthOrHeight);

protected:
    virtual void HandleScaleWithScreenSize();
    void HandleConstantPixelSize();
    void ApplyScaleFactor(float factor);
    void ApplyReferencePixelsPerUnit(float ppu);

private:
    Handle<Canvas> canvas_;
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
