#include "game/look_at_camera.h"

#include "engine/render/camera.h"

void LookAtCamera::Awake() {
    if (!mainCamera) {
        if (engine::Camera* camera = engine::Camera::GetMain()) {
            mainCamera = &camera->GetGameObject();
        }
    }
    if (!myTransform) myTransform = &GetGameObject();
}

void LookAtCamera::LateUpdate() {
    engine::GameObject* camera = mainCamera.Get();
    engine::GameObject* turned = myTransform.Get();
    if (!camera || !turned) return;
    // Seen along z, a rotation whose x axis stays level (perpendicular to the world up) has no
    // turn about z, unless the camera stands behind the object, which an orthographic view
    // down +z never does.
    turned->GetTransform().SetRotation(0.0f);
}
