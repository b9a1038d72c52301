#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/rect_transform.h"

/// Once, before its first frame: on screens taller than 1:2 it widens the camera's view and
/// shrinks the listed UI content so that the 9:16 layout still fits.
class IPhoneXScript : public engine::Component {
public:
    static constexpr float kTallScreenAspect = 0.5f;
    static constexpr float kOrthographicGrowth = 1.214f;

    float canvasScale = 0.9f;
    std::vector<engine::Handle<engine::RectTransform>> canvasContent;
    engine::Handle<engine::Camera> mainCamera;

    void Start() override;
};
