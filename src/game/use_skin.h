#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "meta/skin_parameter.h"

/// A skin add-on that shows the inventory's current skin picture on its own sprite.
class UseSkin : public engine::Component {
public:
    std::shared_ptr<SkinParameter::Skin> skin;

    void Start() override;
};
