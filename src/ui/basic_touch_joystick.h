#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

/// A virtual stick: a drag of the primary pointer becomes a direction of length 0..1.
class BasicTouchJoystick : public engine::Component {
public:
    engine::Vec3 direction;
    float sensibility = 1.0f;
    float maxMagnitude = 70.0f;
    engine::Vec3 lastMousePosition;

    /// The scene's joystick; one is created (an object named "BasicTouchJoystick") when none
    /// exists.
    static BasicTouchJoystick* Instance();

    engine::Vec3 GetDirection() const { return direction / maxMagnitude; }
    /// Takes the x and z of a ground-plane direction as the stick's x and y.
    void SetDirection(engine::Vec3 newDirection);

    void Update() override;

private:
    static inline engine::Handle<BasicTouchJoystick> _instance;
};
