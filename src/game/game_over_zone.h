#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Camera;
}

/// Keeps the game-over trigger (tag "GameOver") just below the camera's view, so a ball that
/// falls out of sight ends the round wherever the camera has gone.
class GameOverZone : public engine::Component {
public:
    engine::Handle<engine::Camera> followed;
    /// Distance from the bottom of the view to the zone's centre.
    float depthBelowView = 4.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void Follow();
};
