#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

/// Keeps an object facing the camera: its forward axis along (own position − camera position),
/// world up as up. The camera looks down +z at the plane, so in this 2D world that is a world
/// rotation of 0: the object stays upright whatever its parents turn.
class LookAtCamera : public engine::Component {
public:
    /// Taken from the main camera when not set.
    engine::Handle<engine::GameObject> mainCamera;
    /// The object turned; its own when not set.
    engine::Handle<engine::GameObject> myTransform;

    void Awake() override;
    void LateUpdate() override;
};
