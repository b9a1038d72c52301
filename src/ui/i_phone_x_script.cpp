/*
 * Start acts only when the camera's width-to-height ratio is below one half, so 9:16 (0.5625) is
 * left alone; the camera size is multiplied, so a repeat would compound.
 */
#include "ui/i_phone_x_script.h"

#include "engine/scene/game_object.h"

void IPhoneXScript::Start() {
    if (!mainCamera) mainCamera = engine::Camera::GetMain();
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    if (camera->GetAspect() >= kTallScreenAspect) return;
    camera->SetOrthographicSize(camera->GetOrthographicSize() * kOrthographicGrowth);
    for (const auto& content : canvasContent) {
        if (content) content->GetTransform().SetLocalScale({canvasScale, canvasScale, canvasScale});
    }
}
