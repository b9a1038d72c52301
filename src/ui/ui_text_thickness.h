#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

/// A label that mirrors another label's text every frame.
class UITextThickness : public engine::Component {
public:
    engine::Handle<engine::Text> src;
    engine::Handle<engine::Text> target;

    void Awake() override;
    void Update() override;
};
