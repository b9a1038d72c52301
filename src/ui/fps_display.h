#pragma once

#include "engine/scene/component.h"

/// Frame-time overlay: a smoothed frame time and its frame rate in a label near the top.
class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0.0f;

    void Update() override;
    /// Adds this frame's label to the engine's immediate GUI.
    void LateUpdate() override;
};
