#pragma once

#include "engine/scene/component.h"
#include "meta/skin_parameter.h"

/// Told of every inventory unlock. The base does nothing.
class InventoryUnlock : public engine::Component {
public:
    virtual void SkinUnlocked(const SkinParameter::Skin& skin);
};
