#pragma once

#include "engine/scene/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

/// The game's canvas scaler: scaling with the screen size, it measures a screen-space-camera
/// canvas against its camera's viewport instead of the whole screen.
class CameraCanvasScaler : public engine::CanvasScaler {
public:
    static constexpr float kLogBase = 2.0f;

    void OnEnable() override;

protected:
    void HandleScaleWithScreenSize() override;

private:
    engine::Handle<engine::Canvas> m_CameraCanvas;
};
