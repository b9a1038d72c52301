/*
 * Turns pointer drags into a stick vector whose length runs up to maxMagnitude, which GetDirection
 * then divides by. In each frame's Update a press starts a drag, holding adds the pointer's
 * movement since the last frame, and a release zeroes the vector.
 */
#include "ui/basic_touch_joystick.h"

#include "engine/core/engine.h"

BasicTouchJoystick* BasicTouchJoystick::Instance() {
    if (_instance) return _instance.Get();
    engine::Scene& scene = engine::Engine::Get().GetScene();
    _instance = scene.FindObjectOfType<BasicTouchJoystick>();
    if (!_instance) {
        _instance = scene.CreateObject("BasicTouchJoystick")->AddComponent<BasicTouchJoystick>();
    }
    return _instance.Get();
}

void BasicTouchJoystick::SetDirection(engine::Vec3 newDirection) {
    // Normalising drops the input's length, so a short and a long vector both push the stick to
    // maxMagnitude.
    direction = engine::Vec3(newDirection.x, newDirection.z, 0.0f).Normalized() * maxMagnitude;
}

void BasicTouchJoystick::Update() {
    const engine::Input& input = engine::Engine::Get().GetInput();
    engine::Vec2 pointer = input.GetPointerPosition();
    engine::Vec3 position(pointer.x, pointer.y, 0.0f);
    if (input.GetPointerDown()) {
        lastMousePosition = position;
        // A length of 0.5 against the default limit of 70 leaves the old heading almost
        // weightless, so the new drag soon decides.
        direction = direction.Normalized() * 0.5f;
    } else if (input.IsPointerHeld()) {
        direction += (position - lastMousePosition) * sensibility;
        if (direction.Length() > maxMagnitude) direction = direction.Normalized() * maxMagnitude;
    }
    if (input.GetPointerUp()) direction = engine::Vec3();
    lastMousePosition = position;
}
